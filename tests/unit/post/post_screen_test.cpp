/*
 * Runs the logo screen of POST against a simulated screen, firmware volume and protocol database,
 * then checks the pixels, the log and the globals left behind. A test first sets up screen modes,
 * files and protocols, and only then brings the screen up, through Start or through the console
 * notification. AreaOf reads the result back as the bounding box of a colour, which is why the
 * test pictures have one plain colour each. The protocol stubs are lambdas without captures, so
 * the data they hand out has static storage.
 */
#include "post_boot/post/screen/post_screen.h"
#include "post_boot/post/screen/logo.h"

#include "engine/boot_logo_table.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/byte_writer.h"
#include "platform/images/bmp.h"
#include "platform/protocols/badging.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/firmware_version.h"
#include "platform/protocols/picture_provider.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/edid_active.h"
#include "post_boot/post/board_hooks/boot_graphics_mode.h"
#include "post_boot/post/boot_flow.h"
#include "post_boot/post/screen/image_drawing.h"
#include "post_boot/post/screen/text_console.h"
#include "post_boot/post/version_strings.h"
#include "strings/post.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/firmware/memory.h"
#include "tests/unit/post/post_rig.h"

namespace foyer {
namespace {

using gfx::Rect;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kPromptGrey = 0x989898;

// Builds an uncompressed 32-bit BMP: 54 bytes of header, then pixels that need no row padding
// because each takes four bytes. U32 writes the low byte first, so kRed is stored as 00 00 FF 00,
// the blue, green, red order of the format. Row order does not matter, as all pixels are alike.
Bytes Bmp(uint32_t width, uint32_t height, uint32_t color = kRed) {
  ByteWriter out;
  out.Ascii("BM")
      .U32(54 + 4 * width * height)
      .U32(0)
      .U32(54)
      .U32(40)
      .U32(width)
      .U32(height)
      .U16(1)
      .U16(32)
      .Zeros(24);
  for (size_t i = 0; i < width * height; ++i) out.U32(color);
  return out.Take();
}

// The smallest rectangle around the pixels of a colour.
Rect AreaOf(uint32_t color) {
  // Stays empty when no pixel matches, so callers test for absence with empty(). The match is
  // exact: a pixel of a slightly different shade does not count.
  Rect area;
  for (int y = 0; y < static_cast<int>(fake::gScreen.size.height); ++y) {
    for (int x = 0; x < static_cast<int>(fake::gScreen.size.width); ++x) {
      if (fake::gScreen.At(x, y) == color) area = area.Union(Rect::FromSize(x, y, 1, 1));
    }
  }
  return area;
}

class PostScreen : public PostRig {
 protected:
  // Accepts each ACPI table that it is offered, so that a boot logo table can be published. The
  // stub is static because it must outlive this constructor.
  PostScreen() {
    static efi::AcpiTableProtocol acpi = {[](auto*, const void*, size_t, size_t*) { return Status::Success; },
                                          [](auto*, size_t) { return Status::Success; }};
    InstallProtocol(acpi);
  }

  static void AddFile(const Guid& name, Bytes data) {
    fake::gFirmwareFiles[name] = {{efi::SectionType::Raw, data}};
  }

  // The mode and the file must be in place before InitPostScreen runs, since that call draws the
  // screen. Passing nullopt leaves the volume without a logo file.
  static void Start(LogoMode mode, std::optional<Bytes> logo) {
    SetLogoMode(mode);
    if (logo) AddFile(kLogoFile, *logo);
    InitPostScreen();
  }
};

// Uses the notification path in place of Start: nothing is shown (status 0) until the console
// control protocol appears, and then the logo is up (status 2).
TEST_F(PostScreen, WaitsForTheLastConsoleAndLeavesTheKeyboardWorking) {
  SetLogoMode(LogoMode::Unscaled);
  AddFile(kLogoFile, Bmp(600, 200));
  fake::SetScreenModes({{1920, 1080}});
  ASSERT_EQ(RegisterConsoleProtocolNotifies(), Status::Success);
  EXPECT_EQ(post_.PostGetStatus(), 0u);

  static ConsoleControlProtocol control = {.SetMode = [](auto*, ScreenMode) { return Status::Success; }};
  InstallProtocol(control);
  EXPECT_EQ(post_.PostGetStatus(), 2u);
  // Centred across, (1920 - 600) / 2 = 660, but not down: the middle of the logo is at 312 + 100 =
  // 412, about 38.2% of 1080, and not at 540.
  EXPECT_EQ(AreaOf(kRed), Rect::FromSize(660, 312, 600, 200));
  EXPECT_EQ(AreaOf(kPromptGrey), Rect::FromSize(764, 1001, 392, 19));
  EXPECT_EQ(gBootLogoTable, nullptr);

  fake::PressKey(ScanCode::Delete);
  // The key is given 600 ms of simulated time to take effect; it is not expected to act at once.
  fake::Advance(Milliseconds(600));
  EXPECT_TRUE(gEnterSetup);
}

TEST_F(PostScreen, TheScaledLogoIsPublishedAsItIsOnTheScreen) {
  fake::SetScreenModes({{1920, 1080}});
  Start(LogoMode::Scaled, Bmp(600, 200));
  // The scaled logo takes 40% of the width, 768 of 1920, and keeps its shape of 3 to 1, hence 256
  // rows. Its middle is at 284 + 128 = 412, the same height as for the unscaled logo.
  EXPECT_EQ(AreaOf(kRed), Rect::FromSize(576, 284, 768, 256));

  ASSERT_NE(gBootLogoTable, nullptr);
  EXPECT_EQ(std::pair(gBootLogoTable->image_x, gBootLogoTable->image_y), std::pair(576u, 284u));
  // The table gives an address without a length, so 4 MiB serves as an upper bound; the picture
  // itself needs 54 + 768 * 256 * 4 = 786486 bytes.
  const auto image =
      ConvertBmpToBlt32({reinterpret_cast<const uint8_t*>(gBootLogoTable->image_address), 4 << 20});
  ASSERT_TRUE(image);
  EXPECT_EQ(image->bounds(), Rect::FromSize(0, 0, 768, 256));
  // The far corner shows that the published picture is filled to its last pixel. The mask drops
  // the top byte, which is no part of the colour.
  EXPECT_EQ(image->at(767, 255) & 0xFFFFFF, kRed);
}

TEST_F(PostScreen, WithoutALogoThereIsAPromptButNoTable) {
  Start(LogoMode::Scaled, std::nullopt);
  EXPECT_FALSE(AreaOf(kPromptGrey).empty());
  EXPECT_EQ(gBootLogoTable, nullptr);
}

TEST_F(PostScreen, ADamagedLogoCostsThePromptAndTheTableButNotTheBadges) {
  static BadgingProtocol badges = {[](auto*, uint32_t* instance, uint32_t*, const uint8_t** data,
                                      size_t* size, ImagePlacement* placement, ptrdiff_t* x, ptrdiff_t* y) {
    static const Bytes file = Bmp(30, 20, kBlue);
    std::tie(*data, *size, *placement, *x, *y) =
        std::tuple(file.data(), file.size(), ImagePlacement::BottomRight, 4, 8);
    // Badges are enumerated by instance: the first call succeeds and moves the counter on, and the
    // second returns NotFound, which ends the list.
    return (*instance)++ == 0 ? Status::Success : Status::NotFound;
  }};
  InstallProtocol(badges);
  Bytes logo = Bmp(100, 100);
  // The header still promises 40054 bytes, so the pixels run out in an early row.
  logo.resize(1000);
  Start(LogoMode::Unscaled, logo);
  EXPECT_TRUE(AreaOf(kRed).empty() && AreaOf(kPromptGrey).empty());
  // The offsets count inwards from the bottom right corner of a 1024 by 768 screen: 1024 - 30 - 4
  // = 990 and 768 - 20 - 8 = 740.
  EXPECT_EQ(AreaOf(kBlue), Rect::FromSize(990, 740, 30, 20));
  // Keys must go on working even though no prompt mentions them.
  EXPECT_TRUE(gPostKeyTimer);
  EXPECT_THAT(fake::gLog, testing::HasSubstr("A damaged BMP file is refused: it ends before its last row\n"
                                             "A picture of the logo screen cannot be drawn: Unsupported"));
}

// A sound picture in a format that POST does not draw is told apart from a damaged one.
TEST_F(PostScreen, APngLogoIsNotDrawnAndTheLogSaysWhy) {
  // The PNG signature and the length of the first chunk are enough to tell the format.
  Start(LogoMode::Unscaled, Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
  EXPECT_TRUE(AreaOf(kPromptGrey).empty());
  EXPECT_TRUE(gPostKeyTimer);
  EXPECT_THAT(fake::gLog, testing::HasSubstr("A PNG picture at POST is not supported"));
}

TEST_F(PostScreen, ALogoLargerThanTheScreenGetsAModeOfItsOwn) {
  Start(LogoMode::Unscaled, Bmp(1800, 1000));
  EXPECT_EQ(gPostResolution, (Resolution{1920, 1080}));
  // Here the logo is centred down as well, (1080 - 1000) / 2 = 40. With its middle at 412 it would
  // start 88 rows above the screen.
  EXPECT_EQ(AreaOf(kRed).origin(), (gfx::Point{60, 40}));
}

TEST_F(PostScreen, ABoardMayDoWithoutThePrompt) {
  // A stored board variable of full size with zeros throughout is what turns the prompt off here;
  // the logo is still supplied.
  WriteVariable(kBoardItemVariable, kStoredRuntime, Bytes(kBoardItemVariableSize));
  Start(LogoMode::Unscaled, Bmp(10, 10));
  EXPECT_TRUE(AreaOf(kPromptGrey).empty());
}

TEST_F(PostScreen, ALargeScreenGetsAPictureForAPrompt) {
  // At only 400 rows, it is the width that makes this screen a large one. The picture is centred
  // on the bottom edge: (3840 - 40) / 2 = 1900 and 400 - 10 = 390.
  fake::SetScreenModes({{3840, 400}});
  AddFile(kLargePromptFile, Bmp(40, 10, kBlue));
  Start(LogoMode::Unscaled, std::nullopt);
  EXPECT_EQ(AreaOf(kBlue), Rect::FromSize(1900, 390, 40, 10));
  EXPECT_TRUE(AreaOf(kPromptGrey).empty());
}

TEST_F(PostScreen, TabSwapsTheLogoForThePictureAndTheMessages) {
  AddFile(kTextScreenPictureFile, Bmp(50, 39, kBlue));
  Start(LogoMode::Unscaled, Bmp(100, 100));
  post_.PostDisplayMessage(u"Memory test passed");
  EXPECT_FALSE(Shows(u"Memory"));
  fake::PressKey(u'\t');
  fake::Advance(Milliseconds(600));
  EXPECT_TRUE(AreaOf(kRed).empty());
  // The text grid of 100 by 31 cells, each 8 by 19 pixels, is centred on 1024 by 768: (1024 - 800)
  // / 2 = 112 and (768 - 589) / 2 = 89. The picture goes in its top left corner.
  EXPECT_EQ(AreaOf(kBlue), Rect::FromSize(112, 89, 50, 39));
  // The picture is 39 pixels high, one more than two rows of 19, so it takes up rows 0 to 2 and
  // the messages start at row 3.
  EXPECT_EQ(Row(3), u"Memory test passed");
  EXPECT_EQ(post_.PostGetStatus(), 1u);
  // The change is one way: once in text (status 1), switching again and drawing text as an image
  // are both refused.
  EXPECT_EQ(post_.PostSwitchToTextScreen(), Status::Unsupported);
  EXPECT_EQ(post_.PostDrawTextAsImage(u"x", 0, 0, ImagePlacement::Center, 0, 0), Status::Unsupported);
}

TEST_F(PostScreen, PicturesAreClippedAtEveryEdge) {
  const gfx::Bitmap image(100, 50);
  // Expected areas are left, top, right, bottom on 1024 by 768. Offsets from the right or bottom
  // count inwards, so TopRight with 10 ends at 1014, and a negative one pushes the picture off the
  // edge: MiddleRight with -60 starts at 1024 - 100 + 60 = 984. That placement ignores the
  // vertical offset of 99 and stays at (768 - 50) / 2 = 359. The last case needs care in the
  // arithmetic, as subtracting PTRDIFF_MIN directly would overflow.
  const std::pair<ImagePosition, Rect> cases[] = {
      {{ImagePlacement::TopLeft, -30, -10}, {0, 0, 70, 40}},
      {{ImagePlacement::TopRight, 10, 20}, {914, 20, 1014, 70}},
      {{ImagePlacement::MiddleRight, -60, 99}, {984, 359, 1024, 409}},
      {{ImagePlacement::BottomLeft, 5, -40}, {5, 758, 105, 768}},
      {{ImagePlacement{77}, 1024, 0}, {}},
      {{ImagePlacement::BottomRight, PTRDIFF_MIN, PTRDIFF_MAX}, {}},
  };
  for (const auto& [position, area] : cases) EXPECT_EQ(BlitImageAtPlacement(image, position), area);
}

TEST_F(PostScreen, ThePictureConditionShowsTheProvidersPicture) {
  WriteBootFlowVariable(BootFlowCondition::Picture);
  EXPECT_EQ(ProcessBootFlow(), Status::NotFound);
  static const Bytes file = Bmp(30, 20);
  // Without this entry the picture would be refused, as the next test shows.
  fake::ListAllocatedMemory(file);
  static PictureProviderProtocol provider = {[](auto*) { return Status::Timeout; },
                                             [](size_t* x, size_t* y, const uint8_t** bmp) {
                                               std::tie(*x, *y, *bmp) = std::tuple(5, 7, file.data());
                                               return Status::Success;
                                             }};
  InstallProtocol(provider);
  // The result is the status of the provider's first function, while the picture comes from its
  // second.
  EXPECT_EQ(ProcessBootFlow(), Status::Timeout);
  EXPECT_EQ(AreaOf(kRed), Rect::FromSize(5, 7, 30, 20));
}

// The provider gives no size, so the picture's own is believed only as far as the memory map bears it out.
TEST_F(PostScreen, TheProvidersPictureMustLieInAllocatedMemory) {
  static const Bytes listed = Bmp(30, 20);
  fake::ListAllocatedMemory(listed);
  static Bytes claims_more = Bmp(30, 20);
  fake::ListAllocatedMemory(claims_more);
  ByteWriter size;
  // Overwrites the file size at offset 2 of the BMP header with 64 MiB; the pixels behind it stay
  // those of a 30 by 20 picture.
  std::ranges::copy(size.U32(64 << 20).Take(), claims_more.begin() + 2);
  // Static storage, on pages of its own, away from the heap's.
  alignas(efi::kPageSize) static uint8_t unlisted[2 * efi::kPageSize];
  std::ranges::copy(listed, unlisted);
  const struct {
    const uint8_t* file;
    const char* log;
  } cases[] = {
      {claims_more.data(), "The boot-flow picture is refused: it claims 67108864 bytes, and only"},
      {unlisted, "The boot-flow picture is refused: it lies outside allocated memory"},
      {listed.data(), ""},
  };
  // Lets the loop change what the provider returns without installing it again.
  static const uint8_t* shown;
  static PictureProviderProtocol provider = {[](auto*) { return Status::Success; },
                                             [](size_t* x, size_t* y, const uint8_t** bmp) {
                                               std::tie(*x, *y, *bmp) = std::tuple(5, 7, shown);
                                               return Status::Success;
                                             }};
  InstallProtocol(provider);
  WriteBootFlowVariable(BootFlowCondition::Picture);
  // The accepted picture has to come last: its red pixels would stay on the screen and make a
  // later refusal look like a success.
  for (const auto& [file, log] : cases) {
    shown = file;
    fake::gLog.clear();
    // A refused picture does not fail the boot flow; the provider's own status still comes back.
    EXPECT_EQ(ProcessBootFlow(), Status::Success);
    EXPECT_EQ(AreaOf(kRed).empty(), file != listed.data());
    EXPECT_THAT(fake::gLog, testing::HasSubstr(log));
  }
}

TEST_F(PostScreen, TheProgressBarGrowsInWholeSteps) {
  EXPECT_EQ(post_.PostUpdateProgressBar(), Status::Unsupported);
  EXPECT_EQ(post_.PostInitProgressBar(0, 0, 10, 10, 0), Status::InvalidParameter);
  // The bar may be set up before the screen exists. Each step is 301 / 10 = 30 pixels, so the bar
  // is 300 wide and the odd pixel is dropped.
  post_.PostInitProgressBar(100, 600, 301, 10, 10);
  Start(LogoMode::Unscaled, std::nullopt);
  post_.PostUpdateProgressBar();
  EXPECT_EQ(AreaOf(0xC0C0C0), Rect::FromSize(100, 600, 300, 10));
  // The bar's grey already touches both ends of the 300 pixels, but the fill inside stops after x
  // = 159, which is two steps of 30 from x = 100.
  EXPECT_EQ(std::pair(fake::gScreen.At(159, 605), fake::gScreen.At(160, 605)), std::pair(0xC0C0C0u, 0u));
}

TEST_F(PostScreen, TheBootModeFollowsTheMonitor) {
  static uint8_t edid[128] = {};
  // The preferred timing splits each size: 0x80 with the high nibble of 0x70 gives 0x780 = 1920,
  // and 0x38 with that of 0x40 gives 0x438 = 1080.
  edid[24] = 2, edid[56] = 0x80, edid[58] = 0x70, edid[59] = 0x38, edid[61] = 0x40;  // 1920 by 1080.
  static efi::EdidActiveProtocol monitor = {sizeof(edid), edid};
  const auto chosen = [](std::vector<fake::Resolution> modes) {
    fake::SetScreenModes(modes);
    SelectBootGraphicsMode();
    return fake::gScreen.size.width;
  };
  EXPECT_EQ(chosen({{800, 600}, {1024, 768}, {1920, 1080}}), 1024u);
  // The monitor data goes on the handle of the console output, and with it the same list of modes
  // yields 800 where it gave 1024.
  InstallProtocol(gST->console_out_handle, monitor);
  EXPECT_EQ(chosen({{800, 600}, {1024, 768}, {1920, 1080}}), 800u);
  SetLogoMode(LogoMode::Scaled);
  // With a scaled logo the monitor's own size wins wherever it stands in the list. Without it,
  // 1280 by 720 is taken, which has the same 16 to 9 shape.
  EXPECT_EQ(chosen({{800, 600}, {1920, 1080}, {1280, 720}}), 1920u);
  EXPECT_EQ(chosen({{800, 600}, {1280, 720}, {1024, 768}}), 1280u);
  EXPECT_EQ(chosen({{800, 600}, {640, 480}}), 800u);
}

TEST_F(PostScreen, TheVersionLineTakesTheBoardsRecord) {
  static FirmwareVersionProtocol versions = {
      .GetRecord = [](size_t, const char** record) { return *record = "3.05.0042.2024", Status::Success; }};
  InstallProtocol(versions);
  UpdateBuildStrings();
  UpdateVersionStrings();
  EXPECT_TRUE(OwnText(str::kVersionLine).starts_with(u"Version 3.05.0042. Copyright (C) 2024"));
  EXPECT_NE(OwnText(str::kTitleLine).find(u"2019"), std::u16string::npos);
}

}  // namespace
}  // namespace foyer
