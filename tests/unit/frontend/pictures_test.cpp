// Setup's main screens, reached by keys as a person reaches them, compared with pictures of how they look.
// A change in how the screen is drawn has to leave every one of them as it was: to the pixel, but for the
// rounding of colours that were blended in another order.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/dialogs/save_review.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/summary_page.h"
#include "frontend/setup_state.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"
#include "tests/support/firmware/drives.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/graphics_resources.h"
#include "tests/support/gui/gui_test.h"
#include "tests/unit/boot/machine.h"
#include "tests/unit/frontend/setup_start.h"
#include "tests/unit/update/flash_boards.h"
#include "toolkit/images/image_decoder.h"

namespace foyer {
namespace {

using efi::ScanCode;

// With it set, the test writes the pictures that it compares with, from the code as it stands.
constexpr char kMakePictures[] = "FOYER_MAKE_PICTURES";
// How far a colour channel may be off where blending in another order rounded it otherwise.
constexpr int kRoundingLevels = 1;
constexpr char kLanguageCodes[] = "en-US;fr-FR;de-DE";
// The USB controller's PCI device, and the port of the drive on it.
constexpr uint8_t kUsbController = 0x14;
constexpr uint8_t kUsbPort[] = {1, 0};
constexpr size_t kFirmwareSize = 4096;

// Points into the source tree, so pictures made by a run land beside the tests that use them.
std::filesystem::path ReferencePath(const std::string& name) {
  return std::filesystem::path(fake::kSourceFolder) / "tests/unit/frontend/pictures" / (name + ".png");
}

// A file that cannot be opened gives an empty vector. It then fails to decode, and the comparison
// reports that there is no picture.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The largest difference among red, green and blue, not their sum: (10, 20, 30) against (11, 20,
// 27) gives 3. Alpha is not compared.
int ChannelDistance(gfx::Color a, gfx::Color b) {
  // Takes the channels as `int`, so that the subtraction cannot wrap around as it could in an
  // unsigned type.
  const auto apart = [](int x, int y) { return x > y ? x - y : y - x; };
  return std::max({apart(gfx::RedOf(a), gfx::RedOf(b)), apart(gfx::GreenOf(a), gfx::GreenOf(b)),
                   apart(gfx::BlueOf(a), gfx::BlueOf(b))});
}

// Prepares what the screens need, such as boot options and drives, and compares a screen with its
// stored picture. Each test walks from one screen to the next, with assertions between them, so
// that a wrong turn is reported as such and not as a difference in pixels.
class Pictures : public fake::GuiTest {
 protected:
  // Three boot options, "Option 1" to "Option 3", that the boot menu offers; call it before setup starts.
  static void AddBootOptions() {
    for (const uint16_t number : {1, 2, 3}) {
      const DevicePath path = DevicePath().WithFile(Format(u"%d.efi", number));
      // The name takes four hexadecimal digits, so number 1 is stored as Boot0001.
      WriteVariable({Format(u"Boot%04X", number).c_str(), efi::kGlobalVariableGuid}, kStoredRuntime,
                    fake::OptionBytes(Format(u"Option %d", number), path.bytes()));
    }
    WriteStoredOrder(kBootOrderVariable, {1, 2, 3});
  }
  static void AllowTheBootMenu() {
    // All other switches of the board are written as zero; only the one for the boot menu is set.
    uint8_t switches[kBoardItemVariableSize] = {};
    switches[static_cast<size_t>(BoardItem::SetupBootMenu)] = 1;
    // A failed ASSERT returns from this function alone, so the caller wraps the call in
    // `ASSERT_NO_FATAL_FAILURE` to stop as well.
    ASSERT_EQ(WriteVariable(kBoardItemVariable, kVolatileBootOnly, switches), Status::Success);
  }
  // A USB drive with a folder of updates, for the update tool to list.
  static void AddUpdateDrive() {
    fake::Drive& drive = fake::AddDrive(
        fake::AddDevice(fake::PciPath(kUsbController).With(efi::DevicePathKind::Usb, kUsbPort)));
    drive.folders.insert(u"BIOS");
    // An empty file is enough, as the test only lists it and never starts an update.
    drive.files[u"BIOS\\update.cap"] = {};
  }

  // The screen as it reached the display, and as it is when drawn afresh, against the picture of `name`.
  static void ExpectLooksAsBefore(const std::string& name) {
    EXPECT_EQ(StrayPixels(), kNone) << name << ": drawn afresh, the screen differs from what was sent";
    const gfx::Bitmap screen = fake::CaptureScreen();
    // The variable only has to exist; its value is not looked at. In this mode the screen becomes
    // the reference and nothing is compared, so the check above is the only one that can still
    // fail on the pixels.
    if (std::getenv(kMakePictures)) {
      ASSERT_TRUE(fake::SavePng(screen, ReferencePath(name))) << name;
      return;
    }
    const Result<gfx::Bitmap> reference = DecodeImage(ReadFile(ReferencePath(name)));
    ASSERT_TRUE(reference) << name << ": no picture; " << kMakePictures << "=1 makes them";
    // Stops on a different size, because the loops below run over the screen's size and read the
    // reference at the same coordinates.
    ASSERT_EQ(reference->bounds(), screen.bounds()) << name;

    int rounded = 0;
    gfx::Rect different;
    for (int y = 0; y < screen.height(); ++y) {
      for (int x = 0; x < screen.width(); ++x) {
        const int distance = ChannelDistance(screen.at(x, y), reference->at(x, y));
        // Grows into one rectangle around all differing pixels. With pixels at (10, 20) and (30,
        // 25) it spans 21 by 6, so the failure message tells where to look even if few pixels
        // differ.
        if (distance > kRoundingLevels) different = different.Union(gfx::Rect::FromSize(x, y, 1, 1));
        // A pixel that is off by exactly one level is counted but does not fail the test. The
        // count goes into the test's recorded properties, where a rise can be noticed.
        if (distance == kRoundingLevels) ++rounded;
      }
    }
    EXPECT_EQ(different, kNone) << name << " looks otherwise; it is in " << PicturePath(name + "-now");
    if (!different.empty()) SavePng(PicturePath(name + "-now"));
    RecordProperty(name + "_rounded_pixels", rounded);
  }
};

TEST_F(Pictures, TheFrameADropDownTheReviewTheSummaryAndTheFans) {
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("en-US"));
  ExpectLooksAsBefore("frame");

  Press(ScanCode::Right);
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Manual")) << "the first row's list is open";
  ExpectLooksAsBefore("drop_down");
  Press(ScanCode::Escape);
  // Changes the focused row's value, so that the review opened by F10 has a change to list.
  Press(u'+');
  Press(ScanCode::F10);
  ASSERT_EQ(gShownTree, CurrentRun().gSaveReviewRoot.get());
  ExpectLooksAsBefore("review");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Press(ScanCode::F7);
  ASSERT_EQ(gShownTree, CurrentRun().gKzPageRoot.get());
  ExpectLooksAsBefore("summary");
  // The same key leaves the summary again; F6 is then pressed from the frame.
  Press(ScanCode::F7);
  Press(ScanCode::F6);
  ASSERT_EQ(gShownTree, FanPage().gFanPageRoot.get());
  ExpectLooksAsBefore("fans");
}

TEST_F(Pictures, TheHeadersPopupsAndPagesAndTheExitQuestion) {
  // Written before setup starts, so that the header's language list has the entry for German which
  // is looked for below.
  ASSERT_EQ(WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, BytesOf(kLanguageCodes)),
            Status::Success);
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("en-US"));
  Click(u"English");
  ASSERT_TRUE(Shows(u"Deutsch"));
  ExpectLooksAsBefore("language_popup");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Click(u"12:00");
  ASSERT_TRUE(Shows(u"System Date & Time setting"));
  ExpectLooksAsBefore("date_time");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Press(ScanCode::F3);
  ASSERT_TRUE(Shows(u"Setup Tree Map"));
  ExpectLooksAsBefore("my_favorite");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  // F9 opens the search, and Enter sends the typed query. The row checked next proves that results
  // are there before the picture is compared.
  Press(ScanCode::F9);
  Type(u"boot");
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Bootup NumLock State")) << "the query found its rows";
  ExpectLooksAsBefore("search");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Press(ScanCode::Escape);
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  ExpectLooksAsBefore("exit_question");
}

TEST_F(Pictures, ThePasswordDialogAMessageBoxAndTheReviewOfANumber) {
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("en-US"));
  Click(u"Security");
  Click(u"Administrator Password");
  ASSERT_TRUE(Shows(u"Create New Password"));
  Type(u"secret");
  Press(u'\r');
  ExpectLooksAsBefore("password_dialog");
  Press(ScanCode::Escape);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Click(u"Advanced");
  Click(u"Onboard Devices");
  // The field is found by the value that it shows. Two backspaces remove its two digits before the
  // new ones are typed.
  Click(u"1F");
  Press(u'\b');
  Press(u'\b');
  Type(u"99");
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Invalid Input Range"));
  ExpectLooksAsBefore("message_box");
  Press(u'\r');
  // Finding "1F" again shows that the refused 99 was not kept and the old value came back.
  Click(u"1F");
  Press(u'\b');
  Press(u'\b');
  Type(u"20");
  Press(u'\r');
  Press(ScanCode::F10);
  // The value 20 is within the range, so the review lists it as a change from 1f to 20.
  ASSERT_TRUE(Shows(u"SMBus Slave Address [1f]->[20]"));
  ExpectLooksAsBefore("review_number");
}

TEST_F(Pictures, TheBootMenuTheUpdateToolAndTheFrontWindow) {
  // Options, flash boards and drive are all set up, and the options enumerated, before setup
  // starts.
  AddBootOptions();
  const SigningKey key;
  InstallFlashBoards(key, kFirmwareSize);
  AddUpdateDrive();
  ASSERT_EQ(EnumerateLoadOptions(), Status::Success);
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("en-US"));
  ASSERT_NO_FATAL_FAILURE(AllowTheBootMenu());
  // The boot menu is opened from the summary page, so the way back takes two keys: Escape closes
  // the menu and F7 leaves the summary.
  Press(ScanCode::F7);
  Press(ScanCode::F8);
  ASSERT_TRUE(Shows(u"Option 3"));
  ExpectLooksAsBefore("boot_menu");
  Press(ScanCode::Escape);
  Press(ScanCode::F7);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Click(u"Tool");
  Click(u"BIOS Update");
  ASSERT_TRUE(Shows(u"fs0:\\ [256 MB]"));
  Press(u'\r');
  ASSERT_TRUE(Shows(u"update.cap")) << "Enter opened the folder";
  ExpectLooksAsBefore("update_tool");
  Press(ScanCode::Escape);
  ASSERT_TRUE(Shows(u"Do you want to leave KZ Flash 3?"));
  Press(u'\r');
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());

  Click(u"Exit");
  Click(u"Go to the Front Page");
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  // Enter accepts the question, and the front page replaces the frame. Its hint about dragging
  // tiles confirms the arrival before the picture is compared.
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Drag a tile to arrange the start page"));
  ExpectLooksAsBefore("front_window");
  Click(u"Boot Menu");
  ASSERT_TRUE(Shows(u"BBS Menu"));
  ExpectLooksAsBefore("front_boot_menu");
}

TEST_F(Pictures, ASubPageInJapanese) {
  ASSERT_NO_FATAL_FAILURE(StartSetupIn("ja-JP"));
  Press(ScanCode::Right);
  Press(ScanCode::Right);
  // Remembers the page shown before Enter. If the page did not change, the picture would be of the
  // parent page, so the test stops there.
  const uint16_t advanced = FrameState().gShownPageId;
  Press(u'\r');
  ASSERT_NE(FrameState().gShownPageId, advanced);
  ExpectLooksAsBefore("sub_page_ja");
}

}  // namespace
}  // namespace foyer
