// Setup's tools through the real loops: the drive list, F12's picture, the clock's popup and the boot menu.
#include "engine/upcalls.h"
#include "frontend/binding/edited_date.h"
#include "frontend/binding/item_rows.h"
#include "frontend/tools/boot_menu_popup.h"
#include "frontend/tools/date_time_popup.h"
#include "frontend/tools/drive_list.h"
#include "frontend/tools/screen_capture.h"
#include "platform/base/byte_reader.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/upcalls.h"
#include "tests/support/firmware/drives.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/screen.h"
#include "tests/unit/boot/machine.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

using efi::DevicePathKind;
using efi::ScanCode;
using testing::ElementsAre;

constexpr uint8_t kUnanswered = 7;
constexpr uint8_t kUsbPort[] = {1, 0};
constexpr uint8_t kSataPort[] = {0, 0, 0xFF, 0xFF, 0, 0};
constexpr uint8_t kCdRomEntry[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

DevicePath UsbPath() { return fake::PciPath(0x14).With(DevicePathKind::Usb, kUsbPort); }

fake::Drive& AddVolume(const DevicePath& path) { return fake::AddDrive(fake::AddDevice(path)); }

// A reader of our own for the files that F12 writes: the pixels as 0xAARRGGBB, the top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};
std::optional<Picture> ReadBmp(ByteSpan file) {
  ByteReader in(file);
  if (in.U16() != 0x4D42 || in.U32() != file.size()) return std::nullopt;
  in.Skip(4);
  const uint32_t offset = in.U32();
  if (in.U32() != 40) return std::nullopt;
  Picture picture{.width = static_cast<int>(in.U32()), .height = static_cast<int>(in.U32())};
  if (in.U16() != 1 || in.U16() != 32 || in.U32() != 0 || !in.ok()) return std::nullopt;
  ByteReader rows = ByteReader(file).Sub(file.size());
  rows.Skip(offset);
  std::vector<uint32_t> bottom_up;
  for (int at = 0; at < picture.width * picture.height; ++at) bottom_up.push_back(rows.U32());
  if (!rows.ok() || rows.remaining() != 0) return std::nullopt;
  for (int y = picture.height - 1; y >= 0; --y) {
    const auto row = bottom_up.begin() + static_cast<ptrdiff_t>(y) * picture.width;
    picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
  }
  return picture;
}

class Tools : public DialogTest {
 protected:
  // The page hears the hot keys, as the Advanced frame does.
  void OpenSetup() {
    DialogTest::OpenSetup();
    Do([] {
      CurrentRun().gAdvancedFrameRoot->wants_events = true;
      BindNodeWidgets(*CurrentRun().gAdvancedFrameRoot, BindMode::Bind);
    });
  }
  // As another driver asks, through the POST services.
  static void Ask(const char16_t* message, uint8_t& choice) {
    Do([=, &choice] {
      gPostServices.PostDisplayMessageBox(u"Question", message, MessageBoxType::YesNo, &choice);
    });
  }
  static void PressF12() { Press(ScanCode::F12); }
  static void SetClock(efi::Time time) { ASSERT_EQ(gRT->SetTime(&time), Status::Success); }
  static efi::Time Clock() {
    efi::Time time{};
    gRT->GetTime(&time, nullptr);
    return time;
  }
};

TEST(DriveList, NamesVolumesByTheirPlaceAndUsbLabelsByTheirOrdinal) {
  AddVolume(fake::PciPath(0x1F).With(DevicePathKind::Sata, kSataPort));
  AddVolume(UsbPath().With(DevicePathKind::CdRom, kCdRomEntry));
  AddVolume(fake::PciPath(0x14).With(DevicePathKind::Sata, kSataPort).With(DevicePathKind::Usb, kUsbPort));
  fake::Drive& stick = AddVolume(UsbPath());
  stick.capacity = size_t{512} << 20;
  fake::Drive& long_label = AddVolume(UsbPath());
  long_label.label = u"FIFTEEN CHARS..";

  ASSERT_EQ(RefreshDriveList(), Status::Success);
  const size_t first = gDriveList.volume_count() - 5;  // The fake firmware may hold volumes of its own.
  const auto name = [&](size_t at) { return Format(u"fs%d:\\", first + at); };
  EXPECT_THAT(gDriveList.usb_names, ElementsAre(name(3), name(4))) << "no CD-ROM, nothing behind SATA";
  EXPECT_THAT(gDriveList.usb_indexes, ElementsAre(first + 3, first + 4));
  EXPECT_THAT(gDriveList.usb_labelled_names, ElementsAre(u"fs0:\\ [USB 512 MB]", name(4)))
      << "the ordinal among USB drives, and no size for a label that does not fit";
  EXPECT_EQ(gDriveList.labelled_names[first], name(0) + u" [256 MB]");

  stick.files[u"A\\B.CAP"] = {1, 2, 3};
  stick.files[u"A\\x.cap.bak"] = {4};
  stick.files[u"A\\BIOS.Cap"] = {5};
  stick.folders.insert(u"A\\SUB");
  const auto listing = gDriveList.ListDirectory(name(3) + u"A\\", u".CAP", u".cap");
  ASSERT_TRUE(listing);
  std::vector<std::u16string> kept;
  for (const auto& entry : *listing) kept.push_back(entry.name);
  EXPECT_THAT(kept, testing::UnorderedElementsAre(u"..", u"B.CAP", u"SUB", u"x.cap.bak"));

  const Result<File> file = gDriveList.OpenFileByPath(name(3) + u"a\\b.cap", efi::FileMode::Read);
  ASSERT_TRUE(file);
  const Result<PoolBuffer> bytes = ReadWholeFile(*file);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 3u);
  EXPECT_FALSE(gDriveList.OpenFileByPath(u"fs99:\\a", efi::FileMode::Read));
  EXPECT_FALSE(gDriveList.OpenFileByPath(Format(u"fs%d:", first + 3), efi::FileMode::Read)) << "no path";
  FreeDriveList();
  EXPECT_EQ(gDriveList.volume_count(), 0u);
}

TEST(DriveList, ReadsTheVolumeNumberOfAPath) {
  const std::pair<std::u16string_view, size_t> cases[] = {
      {u"fs12:\\a\\b.cap", 12},
      {u"fs:\\x", 0},
      {u"7\\x", 7},
      {u"fs 3:", 3},
      {u"fs99999999999999999999999:", SIZE_MAX},
  };
  for (const auto& [path, number] : cases)
    EXPECT_EQ(DriveList::ParseVolumeNumber(path), number) << std::string(path.begin(), path.end());
}

TEST(DriveList, AShortWriteIsAFailure) {
  struct ShortFile : efi::FileProtocol {
    ShortFile() {
      SetPosition = [](Self*, uint64_t) { return Status::Success; };
      Write = [](Self*, size_t* size, const void*) {
        *size /= 2;
        return Status::Success;
      };
      Flush = [](Self*) { return Status::Success; };
      Close = [](Self*) { return Status::Success; };
    }
  };
  ShortFile protocol;
  fake::Drive& drive = AddVolume(UsbPath());
  drive.OpenVolume = [](efi::SimpleFileSystemProtocol*, efi::FileProtocol** root) {
    static ShortFile file;
    *root = &file;
    return Status::Success;
  };
  const Result<File> root = File::OpenVolume(drive.handle);
  ASSERT_TRUE(root);
  const uint8_t bytes[] = {1, 2, 3, 4};
  EXPECT_TRUE(IsError(WriteFileAtStart(*root, bytes)));
}

TEST_F(Tools, F12OverAYesNoBoxSavesTheScreenAndLeavesTheBoxWaiting) {
  OpenSetup();
  fake::Drive& stick = AddVolume(UsbPath());
  uint8_t choice = kUnanswered;
  Ask(u"Go on?", choice);
  ASSERT_TRUE(Shows(u"Go on?"));
  const std::vector<efi::BltPixel> before = fake::gScreen.pixels;

  PressF12();
  ASSERT_TRUE(Shows(u"Please select the USB flash drive"));
  EXPECT_TRUE(Shows(u"fs0:\\ [USB 256 MB]"));
  EXPECT_TRUE(SavePng(PicturePath("capture_drives")));
  PressF12();
  EXPECT_TRUE(Shows(u"Please select the USB flash drive")) << "F12 in the drive popup does nothing";
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Screen Capture Successfully"));
  EXPECT_TRUE(SavePng(PicturePath("capture_saved")));
  Press(u'\r');
  EXPECT_EQ(choice, kUnanswered) << "the box under the capture still waits";
  EXPECT_TRUE(Shows(u"Go on?"));
  EXPECT_TRUE(gDialogOpen);

  ASSERT_EQ(stick.files.size(), 1u);
  const auto& [file_name, contents] = *stick.files.begin();
  EXPECT_EQ(file_name, u"190307120000.BMP");
  EXPECT_EQ(contents.size(), 54u + 1024u * 768u * 4u);
  const std::optional<Picture> picture = ReadBmp(contents);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width, 1024);
  ASSERT_EQ(picture->height, 768);
  size_t differing = 0;
  for (size_t at = 0; at < before.size(); ++at) {
    differing += (picture->pixels[at] & 0xFFFFFF) != (before[at] & 0xFFFFFF);
  }
  EXPECT_EQ(differing, 0u) << "the picture is the screen at F12";

  Click(u"Yes");
  EXPECT_EQ(choice, 0);
  EXPECT_TRUE(PageShown());
}

TEST_F(Tools, F12OverSetupsOwnQuestionGivesTheQuestionBackAsItWas) {
  OpenSetup();
  AddVolume(UsbPath());
  Do(PromptExitWithoutSaving);
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  PressF12();
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Screen Capture Successfully"));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"Quit without saving?")) << "its texts are back";
  EXPECT_TRUE(Shows(u"Cancel"));
  Click(u"Cancel");
  EXPECT_TRUE(PageShown()) << "and it still does what it asked";
}

TEST_F(Tools, F12SaysWhyNoPictureWasSaved) {
  struct Case {
    const char* name;
    std::function<void()> prepare;
    std::u16string_view message;
  };
  const Case cases[] = {
      {"no drive", [] {}, u"Please ensure that USB flash drive with available"},
      {"read-only", [] { AddVolume(UsbPath()).read_only = true; },
       u"USB flash drive with NTFS format is not supported."},
      {"full", [] { AddVolume(UsbPath()).capacity = 4096; }, u"USB flash drive is out of resources."},
  };
  OpenSetup();
  for (const Case& failure : cases) {
    SCOPED_TRACE(failure.name);
    for (const efi::Handle handle : LocateHandles<efi::SimpleFileSystemProtocol>())
      gBS->UninstallProtocolInterface(handle, &efi::SimpleFileSystemProtocol::kGuid,
                                      HandleProtocol<efi::SimpleFileSystemProtocol>(handle));
    failure.prepare();
    PressF12();
    if (Shows(u"Please select the USB flash drive")) Press(u'\r');
    ASSERT_TRUE(Shows(u"Screen Capture Failed"));
    EXPECT_TRUE(Shows(failure.message));
    Press(u'\r');
    EXPECT_TRUE(PageShown());
    EXPECT_FALSE(gDialogOpen);
  }
}

TEST_F(Tools, TheClockPopupKeepsTheDayWithinTheMonthAndSaveSetsTheClock) {
  OpenSetup();
  SetClock({.year = 2020, .month = 1, .day = 31, .hour = 9, .minute = 30});
  Do(OpenDateTimePopup);
  ASSERT_TRUE(Shows(u"System Date & Time setting"));
  EXPECT_TRUE(SavePng(PicturePath("date_time")));
  Wait(Seconds(2));
  EXPECT_GE(gEditedDate.second, 1) << "it follows the clock until a field is edited";

  Press(u'\b');
  Type(u"2");
  Press(u'\r');
  EXPECT_EQ(gEditedDate.month, 2);
  EXPECT_EQ(gEditedDate.day, 29) << "2020 is a leap year";
  EXPECT_FALSE(gDateTimeLive);
  Click(u"Save");
  EXPECT_TRUE(PageShown());
  const efi::Time clock = Clock();
  EXPECT_EQ(clock.year, 2020);
  EXPECT_EQ(clock.month, 2);
  EXPECT_EQ(clock.day, 29);
}

TEST(DateTimeFields, AYearWithoutTheDayTakesTheMonthsLast) {
  const efi::Time saved = gEditedDate;
  gEditedDate = {.year = 2021, .month = 2, .day = 29};
  CorrectEditedDate(ElementKind::EditedYear);
  EXPECT_EQ(gEditedDate.day, 28) << "the clock refuses 29 February 2021";
  gEditedDate.year = 2200;
  CorrectEditedDate(ElementKind::EditedYear);
  EXPECT_EQ(gEditedDate.year, 2097);
  gEditedDate = saved;
}

class BootMenu : public Tools {
 protected:
  void SetUp() override {
    Tools::SetUp();
    gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol* path, const void*, size_t,
                        efi::Handle* image) {
      const auto loaded = DevicePath::From(path);
      if (!loaded) return Status::NotFound;
      InstallProtocol(*image, kLoaderGuid, new DevicePath(*loaded));
      return Status::Success;
    };
    gBS->StartImage = [](efi::Handle, size_t*, char16_t**) {
      started.push_back(ReadVariableAs<uint16_t>(kBootCurrentVariable).value_or(0xFFFF));
      return Status::Success;
    };
    gBS->UnloadImage = [](efi::Handle) { return Status::Success; };
  }

  static inline const Guid kLoaderGuid = "5D1B3B2E-7F0C-4B55-9A4E-1C2D3E4F5061"_guid;
  static inline std::vector<uint16_t> started;
};

TEST_F(BootMenu, EachLineBootsTheOptionThatItNames) {
  for (const uint16_t number : {1, 2, 3}) {
    const DevicePath path = DevicePath().WithFile(Format(u"%d.efi", number));
    WriteVariable({Format(u"Boot%04X", number).c_str(), efi::kGlobalVariableGuid}, kStoredRuntime,
                  fake::OptionBytes(Format(u"Option %d", number), path.bytes(),
                                    number == 2 ? fake::kInactive : fake::kActive));
  }
  WriteStoredOrder(kBootOrderVariable, {3, 2, 1});
  ASSERT_EQ(EnumerateLoadOptions(), Status::Success);
  ASSERT_EQ(ReloadSetupVariables(), Status::Success);
  uint8_t switches[kBoardItemVariableSize] = {};
  switches[static_cast<size_t>(BoardItem::SetupBootMenu)] = 1;
  ASSERT_EQ(WriteVariable(kBoardItemVariable, kVolatileBootOnly, switches), Status::Success);

  OpenSetup();
  Press(ScanCode::F8);
  EXPECT_FALSE(Shows(u"Boot Menu")) << "only the summary page has it";
  Do([] {
    CurrentRun().gKzPageRoot = std::move(CurrentRun().gAdvancedFrameRoot);
    CurrentRun().gCurrentPageRoot = CurrentRun().gKzPageRoot.get();
    ActivatePage(CurrentRun().gCurrentPageRoot, nullptr);
  });
  Press(ScanCode::F8);
  ASSERT_TRUE(Shows(u"Boot Menu"));
  EXPECT_TRUE(Shows(u"Option 3"));
  EXPECT_TRUE(Shows(u"Option 1"));
  EXPECT_FALSE(Shows(u"Option 2")) << "inactive";
  EXPECT_TRUE(SavePng(PicturePath("boot_menu")));
  Press(ScanCode::Down);
  Press(u'\r');
  EXPECT_THAT(started, ElementsAre(1)) << "the second line names option 1";
  EXPECT_EQ(gShownTree, CurrentRun().gKzPageRoot.get()) << "setup comes back";
  Press(ScanCode::F8);
  Press(u'\r');
  EXPECT_THAT(started, ElementsAre(1, 3));
  Do([] { CurrentRun().gKzPageRoot.reset(); });
}

}  // namespace
}  // namespace foyer
