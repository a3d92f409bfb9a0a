// The update tool and the profile tool as a person uses them, on the board's forms, through the real loops.
#include <cstdio>
#include <deque>

#include "board/forms/user_profile.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "frontend/upcalls.h"
#include "platform/base/format.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/hob_list.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/common.h"
#include "strings/update.h"
#include "tests/support/firmware/drives.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"
#include "tests/unit/update/flash_boards.h"
#include "update/bios_update.h"
#include "update/profile_settings.h"
#include "update/update_tool.h"

namespace foyer {
namespace {

using namespace images;
using efi::ScanCode;
using testing::HasSubstr;

constexpr char16_t kSucceeded[] = u"Update successfully! System will be reset!";
// The screen area in which the first test counts accent-coloured pixels to see the progress grow.
constexpr gfx::Rect kProgressBar{40, 728, 984, 740};
constexpr uint16_t kFlashUpdateMode = 0x12;

// The reset ends the program under test: the test's child process says what it saw and exits there.
std::function<std::string()> gAtReset;

// Sets up a fake USB drive with one properly signed capsule, flash boards that know the signing
// key, and a reset that ends the process. Tests then drive the tool by keys and clicks and judge
// it by the texts on the screen and the contents of the two fake chips, gCarried and gResident.
class ToolPages : public DialogTest {
 protected:
  // The image is two whole blocks and 8 bytes, so a full write reports three blocks. It must have
  // its final size before the boards are installed and blank_ is made, as both take their size
  // from it. The 0xEE filling is what an untouched chip is compared with.
  void SetUp() override {
    DialogTest::SetUp();
    image_ = Volume(FlashDriverFile(Section(SectionType::Pe32, kDriverCode)));
    image_.resize(2 * kBlock + 8, 0x5A);
    InstallFlashBoards(key_, image_.size());
    blank_ = Bytes(image_.size(), 0xEE);
    usb_ = &AddUsbDrive();
    usb_->folders.insert(u"BIOS");
    usb_->files[u"BIOS\\update.cap"] = Sign(image_, key_);
    // A lambda stored in a plain function pointer cannot capture, which is why the test's report
    // comes through the global gAtReset. The line goes to stderr because EXPECT_EXIT matches its
    // pattern there, and exit code 0 is reached only through a reset.
    gRT->ResetSystem = [](efi::ResetType type, Status, size_t, const void*) {
      const std::string seen = gAtReset ? gAtReset() : "";
      std::fprintf(stderr, "%s reset: %s\n", type == efi::ResetType::Cold ? "cold" : "other", seen.c_str());
      std::_Exit(0);
    };
  }

  // The installed protocol points into the stored path, so the paths live in a static deque, whose
  // elements stay in place when more are added. The number in a path is the deque's size before
  // the addition: the first drive gets {0, 0}, the second {1, 0}, so their paths differ.
  static fake::Drive& AddUsbDrive() {
    static std::deque<DevicePath> paths;
    const DevicePath& path = paths.emplace_back(
        DevicePath().With(efi::DevicePathKind::Usb, Bytes{static_cast<uint8_t>(paths.size()), 0}));
    efi::Handle handle = nullptr;
    InstallProtocol(handle, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
    return fake::AddDrive(handle);
  }

  void OpenUpdateTool() {
    OpenSetup();
    Do(StartUpdateTool);
  }

  // Opens the BIOS folder and chooses a file in it, and says Yes to reading it.
  void ReadFile(std::u16string_view name) {
    // The tool stays in the folder after a refused file, so a test that reads several files enters
    // BIOS just the first time.
    if (!Shows(u"fs0:\\BIOS\\")) Choose(u"BIOS");
    Choose(name);
    ASSERT_TRUE(Shows(u"Do you want to read this file?"));
    Press(u'\r');
  }

  // Some steps draw nothing for a while, and the loops seem settled before they have shown what they will.
  static bool WaitFor(std::u16string_view text) {
    // Stops at the first round that shows the text. The limit turns a text that never comes into a
    // failed check instead of an endless loop, and the last look after the loop counts what the
    // final round drew.
    constexpr int kMostRounds = 400;
    for (int round = 0; round < kMostRounds && !Shows(text); ++round) Rounds();
    return Shows(text);
  }

  // A click on the line of a list that names it.
  static void Choose(std::u16string_view name) {
    const auto line = FindText(name);
    ASSERT_TRUE(line) << std::string(name.begin(), name.end());
    Click(line->rect);
  }

  // The boot mode and the capsules that the platform hands over.
  void BootWith(uint32_t mode, ByteSpan capsule) {
    // Lays out a hand-off block list by hand. The first entry has 16 bytes up to and including the
    // boot mode, then 40 zeros to make its 56. A capsule entry has 24 bytes: 8 of header, 8 of
    // address and 8 of length. An empty span leaves that entry out. Only the capsule's address is
    // stored, so the caller must keep its bytes alive while the tool runs.
    ByteWriter hobs;
    constexpr uint16_t kHandOff = 0x0001, kCapsule = 0x000B, kEnd = 0xFFFF, kHandOffSize = 56;
    hobs.U16(kHandOff).U16(kHandOffSize).U32(0).U32(0).U32(mode).Zeros(kHandOffSize - 16);
    if (!capsule.empty())
      hobs.U16(kCapsule).U16(24).U32(0).U64(reinterpret_cast<uintptr_t>(capsule.data())).U64(capsule.size());
    hobs.U16(kEnd).U16(8).U32(0);
    // Kept in the fixture because the configuration table holds a pointer to these bytes after
    // this method returns.
    hobs_ = hobs.Take();
    gBS->InstallConfigurationTable(&kHobListGuid, hobs_.data());
  }

  // The boards are installed with key_, so a capsule signed with other_key_ is well formed but
  // must be refused.
  SigningKey key_, other_key_;
  Bytes image_, blank_, hobs_;
  fake::Drive* usb_ = nullptr;
};

TEST_F(ToolPages, AFileInAFolderOfAUsbDriveIsWrittenWithProgressAndTheMachineResets) {
  OpenUpdateTool();
  EXPECT_TRUE(Shows(u"Model:  TEST-BOARD"));
  EXPECT_TRUE(Shows(u"Version:  1002"));
  EXPECT_TRUE(SavePng(PicturePath("update_tool")));
  Choose(u"BIOS");
  EXPECT_TRUE(Shows(u"File Path: fs0:\\BIOS\\"));
  ReadFile(u"update.cap");
  ASSERT_TRUE(Shows(u"Do you really want to update BIOS?"));
  EXPECT_TRUE(Shows(u"Ver. 1201"));
  EXPECT_TRUE(Shows(u"Version: 1201")) << "the file's own panel names it too";
  EXPECT_TRUE(SavePng(PicturePath("update_question")));

  // The block runs in a child process, because a successful update ends in a reset that never
  // returns. What it changes, such as the chip and the callbacks, is not seen by the parent, so
  // the findings travel in the reset line. If no reset comes within the wait, the child exits with
  // 1 and the test fails.
  EXPECT_EXIT(
      {
        std::vector<int> lit;
        bool asked = false;
        const auto file_line = FindText(u"update.cap");
        gCarried.after_block = [&] {
          // Runs once after each block, so three entries are expected at the end, each larger than
          // the one before.
          lit.push_back(CountPixels(kProgressBar, theme::kAccent));
          if (lit.size() == 2) SavePng(PicturePath("update_writing"));
          // Keys and clicks while the chip is written must neither leave the tool nor start it again.
          // The writing runs the loop between blocks; input is queued here and taken there.
          if (lit.size() == 1) {
            // Escape would bring up the question about leaving, and a click on the file's line the
            // one about reading it. The button goes down after the first block and up after the
            // second, which makes a full click while writing is under way.
            fake::PressKey(ScanCode::Escape);
            if (file_line) {
              fake::gPointer.position = fake::Spot(file_line->rect).point;
              fake::gPointer.button = PointerButton::Left;
            }
          }
          if (lit.size() == 2) fake::gPointer.button = PointerButton::None;
          // Once true it stays true, so a question that appears after one block and is gone by the
          // next still counts.
          asked =
              asked || Shows(u"Do you want to leave KZ Flash 3?") || Shows(u"Do you want to read this file?");
        };
        gAtReset = [&] {
          // The first value must be above 0 as well, so a bar that starts to fill only at the
          // second block counts as still.
          const bool rising = lit.size() == 3 && lit[0] > 0 && lit[0] < lit[1] && lit[1] < lit[2];
          return std::string(gCarried.chip == image_ ? "written" : "not written") + ", bar " +
                 (rising ? "rising" : "still") + ", " + (Shows(kSucceeded) ? "told" : "silent") + ", " +
                 (asked ? "input taken" : "input ignored");
        };
        Press(u'\r');
        Wait(Seconds(6));
        std::_Exit(1);
      },
      testing::ExitedWithCode(0), "cold reset: written, bar rising, told, input ignored");
}

TEST_F(ToolPages, WhatTheRunningFirmwareDoesNotVouchForIsRefusedAndNeverRuns) {
  // Five ways to be wrong, each made from the same image: one flipped bit near the end, another
  // signer, another board's name under the right key, a missing last byte, and plain filler of the
  // right length.
  const Bytes good = Sign(image_, key_);
  Bytes tampered = good;
  tampered[good.size() - 20] ^= 1;
  usb_->files[u"BIOS\\tampered.cap"] = tampered;
  usb_->files[u"BIOS\\foreign.cap"] = Sign(image_, other_key_);
  usb_->files[u"BIOS\\othermodel.cap"] = Sign(image_, key_, "OTHER-BOARD");
  usb_->files[u"BIOS\\truncated.cap"] = Bytes(good.begin(), good.end() - 1);
  usb_->files[u"BIOS\\noise.cap"] = Bytes(good.size(), 0x3C);
  OpenUpdateTool();
  for (const char16_t* file :
       {u"tampered.cap", u"foreign.cap", u"othermodel.cap", u"truncated.cap", u"noise.cap"}) {
    ReadFile(file);
    // On failure the length of the file's name is printed, which tells the five apart: 12, 11, 14,
    // 13 and 9.
    EXPECT_TRUE(Shows(u"Selected file is not a proper BIOS!")) << std::u16string(file).size();
    Press(u'\r');
    EXPECT_FALSE(Shows(u"Selected file is not a proper BIOS!"));
    EXPECT_TRUE(Shows(u"File Path: fs0:\\BIOS\\")) << "the tool page takes the next choice";
  }
  EXPECT_TRUE(gLoadedCode.empty()) << "no refused file's driver ever started";
  EXPECT_EQ(gCarried.chip, blank_);
  EXPECT_EQ(gResident.chip, blank_);
  // The resident interface is still the one found, so no refused file has put its own in its
  // place.
  EXPECT_EQ(FindFlashInterface(), &gResident.protocol);
}

TEST_F(ToolPages, AWriteProtectedChipSaysWhyAndTheToolGoesOn) {
  // Only the write itself is blocked. The file still passes the checks and the tool still asks
  // before it tries, so the failure is reported after the user has said yes.
  gCarried.write_protected = true;
  OpenUpdateTool();
  ReadFile(u"update.cap");
  ASSERT_TRUE(Shows(u"Do you really want to update BIOS?"));
  Press(u'\r');
  EXPECT_TRUE(WaitFor(u"BIOS update failed!"));
  EXPECT_TRUE(Shows(u"The flash chip is write-protected."));
  EXPECT_FALSE(Shows(kSucceeded));
  EXPECT_TRUE(SavePng(PicturePath("update_failed")));
  Press(u'\r');
  EXPECT_EQ(gCarried.chip, blank_);
  EXPECT_TRUE(fake::gResets.empty());

  // The page answers again: the folder can be left.
  Choose(u"..");
  EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
  EXPECT_FALSE(Shows(u"fs0:\\BIOS\\"));
}

TEST_F(ToolPages, TheFlashUpdateBootModeWritesTheCapsuleWithoutAQuestion) {
  const Bytes capsule = Sign(image_, key_);
  BootWith(kFlashUpdateMode, capsule);
  OpenSetup();
  // Here the tool is started inside the child, since it begins to write with no key pressed and
  // the reset would otherwise end the test itself. The check after each block looks for "Do you",
  // the words with which the tool's questions about reading, updating and leaving begin.
  EXPECT_EXIT(
      {
        bool asked = false;
        gCarried.after_block = [&] { asked |= Shows(u"Do you"); };
        gAtReset = [&] {
          return std::string(gCarried.chip == image_ ? "written" : "not written") + ", " +
                 (asked ? "asked" : "unasked");
        };
        Do(StartUpdateTool);
        Wait(Seconds(6));
        std::_Exit(1);
      },
      testing::ExitedWithCode(0), "cold reset: written, unasked");
}

TEST_F(ToolPages, TheFlashUpdateBootModeWithoutACapsuleSaysUpdateFailed) {
  // The boot mode alone asks for an update, but the list has no capsule entry.
  BootWith(kFlashUpdateMode, {});
  OpenSetup();
  // Opened with no page under it.
  Do([] {
    // Done inside the loop's own call, just before the start, so that the tool finds no page and
    // no focus to return to. That is what makes leaving it end setup below.
    CurrentRun().gCurrentPageRoot = nullptr;
    CurrentRun().gCurrentFocus = nullptr;
    StartUpdateTool();
  });
  EXPECT_TRUE(Shows(u"Update failed!"));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"VORN KZ Flash 3 Utility v03.00"));
  EXPECT_EQ(gCarried.chip, blank_);
  EXPECT_TRUE(fake::gResets.empty());

  // With no page to go back to, leaving the tool leaves setup.
  Press(ScanCode::Escape);
  Click(u"Yes");
  EXPECT_FALSE(IsRunning());
}

TEST_F(ToolPages, TheMethodPopupStartsTheStorageUpdateOnASecondPress) {
  Bytes items(kBoardItemVariableSize, 0);
  // The variable holds one byte per board item, indexed by the item's number. With this one set
  // the tool opens with the choice of method; the tests that leave it unset come straight to the
  // file list. It must be written before the tool starts.
  items[ToUnderlying(BoardItem::InternetUpdate)] = 1;
  ASSERT_EQ(WriteVariable(kBoardItemVariable, kStoredBootOnly, items), Status::Success);
  OpenUpdateTool();
  ASSERT_TRUE(Shows(u"Please select the BIOS update method."));
  EXPECT_TRUE(Shows(u"Internet (Offline)"));
  EXPECT_TRUE(SavePng(PicturePath("update_method")));
  Click(u"Next");
  EXPECT_TRUE(Shows(u"Please select the BIOS update method.")) << "nothing is chosen yet";
  Click(u"via Storage Devices(s)");
  EXPECT_TRUE(Shows(u"Please select the BIOS update method.")) << "the first press only chooses";
  Click(u"via Storage Devices(s)");
  EXPECT_FALSE(Shows(u"Please select the BIOS update method."));
  Choose(u"BIOS");
  EXPECT_TRUE(Shows(u"File Path: fs0:\\BIOS\\"));
}

TEST_F(ToolPages, EscAsksAndGoesBackToTheSetupPage) {
  OpenUpdateTool();
  Press(ScanCode::Escape);
  ASSERT_TRUE(Shows(u"Do you want to leave KZ Flash 3?"));
  Click(u"No");
  // After No the tool is still there and a second Escape asks afresh.
  EXPECT_TRUE(Shows(u"VORN KZ Flash 3 Utility v03.00"));
  Press(ScanCode::Escape);
  Click(u"Yes");
  EXPECT_TRUE(PageShown());
}

// The tool's pages and its question in each language, with the method popup first: every text shows whole.
class ToolPagesInLanguage : public ToolPages, public testing::WithParamInterface<const char*> {};

TEST_P(ToolPagesInLanguage, ShowTheirTextsWhole) {
  Bytes items(kBoardItemVariableSize, 0);
  items[ToUnderlying(BoardItem::InternetUpdate)] = 1;
  ASSERT_EQ(WriteVariable(kBoardItemVariable, kStoredBootOnly, items), Status::Success);
  // The texts that the tool fills in are set in each language of the platform.
  constexpr char kLanguageCodes[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
  ASSERT_EQ(WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, BytesOf(kLanguageCodes)),
            Status::Success);
  OpenSetup();
  // Set before the tool starts, so its pages come up in the language under test. From here on
  // texts are looked up with OwnText, because the words on the screen differ for each parameter.
  gCurrentLanguage = GetParam();
  const auto expect_whole = [](const char* screen) {
    // Looks at all the text visible at that moment, not only the tool's main lines, and names the
    // screen and the text that was cut. The picture is named after the screen and the language, so
    // the languages do not overwrite one another.
    for (const fake::VisibleText& text : Texts())
      EXPECT_FALSE(text.cut) << screen << ": " << testing::PrintToString(text.text);
    EXPECT_TRUE(SavePng(PicturePath(Format("%a_%a", screen, GetParam()))));
  };
  Do(StartUpdateTool);
  ASSERT_TRUE(Shows(OwnText(str::kUpdateMethodQuestion)));
  expect_whole("update_method");
  // Two presses, as in the popup's own test: one selects the method, the next starts it.
  Click(OwnText(str::kUpdateViaStorage).c_str());
  Click(OwnText(str::kUpdateViaStorage).c_str());
  ASSERT_TRUE(Shows(OwnText(str::kUpdateHelp)));
  expect_whole("update_tool");
  Press(ScanCode::Escape);
  ASSERT_TRUE(Shows(OwnText(str::kLeaveUpdateQuestion)));
  expect_whole("update_leave");
  Click(OwnText(str::kYes).c_str());
  EXPECT_TRUE(PageShown());
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolPagesInLanguage, testing::ValuesIn(fake::kLanguages),
                         fake::LanguageTestName);

// ---- Profiles.

class ProfilePages : public ToolPages {
 protected:
  // The base class goes first, as it brings up the dialog test, the boards and the drive that the
  // profile tool lists.
  void SetUp() override {
    ToolPages::SetUp();
    InstallVendorVarCacheProtocol();
  }
  static void OpenProfileTool() {
    Do([] { board::OpenProfileTool(); });
  }
  // F2 or Ctrl+F2, and a name.
  static void SaveAs(std::u16string_view name, bool settings_text) {
    // The tool adds the ending itself: "mine" becomes mine.CMO, and with Ctrl "list" becomes
    // list_setting.txt.
    Press(ScanCode::F2, settings_text ? Flags{efi::ShiftState::LeftControl} : Flags<efi::ShiftState>{});
    Type(name);
    Press(u'\r');
  }
};

TEST_F(ProfilePages, AProfileBringsBackTheSettingsAndADamagedOneChangesNothing) {
  OpenSetup();
  OpenProfileTool();
  EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
  EXPECT_TRUE(Shows(u"fs0:\\ [USB 256 MB]"));
  EXPECT_TRUE(SavePng(PicturePath("profile_tool")));

  SaveAs(u"mine", false);
  EXPECT_TRUE(Shows(u"BIOS settings saved: fs0:\\mine.CMO"));
  Press(u'\r');
  ASSERT_TRUE(usb_->files.contains(u"mine.CMO"));

  // Moves the setting away from the saved value, so that finding the default again proves the
  // profile was applied.
  Set(kSmbusAddress, 0x2A);
  Choose(u"mine.CMO");
  ASSERT_TRUE(Shows(u"Do you want to load the BIOS settings?"));
  Press(u'\r');
  EXPECT_TRUE(Shows(u"BIOS settings loaded successfully!"));
  Press(u'\r');
  EXPECT_EQ(Working(kSmbusAddress), kSmbusDefault);

  // A copy with one bit flipped in its middle byte, stored under a second name. The setting is
  // then changed to 0x2A again, so even a partly applied profile would show as a return to the
  // default.
  Bytes damaged = usb_->files[u"mine.CMO"];
  damaged[damaged.size() / 2] ^= 1;
  usb_->files[u"damaged.CMO"] = damaged;
  Set(kSmbusAddress, 0x2A);
  Choose(u"fs0:\\ [USB 256 MB]");  // Lists the drive again.
  Choose(u"damaged.CMO");
  Press(u'\r');
  EXPECT_TRUE(Shows(u"(File has been damaged)"));
  Press(u'\r');
  EXPECT_EQ(Working(kSmbusAddress), 0x2Au);

  Press(ScanCode::Escape);
  ASSERT_TRUE(Shows(u"Do you want to exit VORN User Profile?"));
  Click(u"Yes");
  EXPECT_TRUE(PageShown());
}

TEST_F(ProfilePages, TheSettingsTextIsUtf16AndHoldsTheUnsavedChange) {
  OpenSetup();
  Set(kSmbusAddress, 0x2A);
  OpenProfileTool();
  SaveAs(u"list", true);
  EXPECT_TRUE(Shows(u"BIOS settings saved: fs0:\\list_setting.txt"));
  Press(u'\r');
  ASSERT_TRUE(usb_->files.contains(u"list_setting.txt"));
  const Bytes& text = usb_->files[u"list_setting.txt"];
  // The two bytes of the mark are read next and then subtracted from the size, which would wrap
  // round for a shorter text.
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text[0], 0xFF);
  EXPECT_EQ(text[1], 0xFE);
  const std::u16string lines(reinterpret_cast<const char16_t*>(text.data() + 2), (text.size() - 2) / 2);
  // The line breaks on both sides make this match a whole line. The value 0x2A was set but never
  // saved, so finding it shows that the text comes from the working settings.
  EXPECT_NE(lines.find(u"\r\nSMBus Slave Address [2a]\r\n"), std::u16string::npos);
  EXPECT_EQ(lines.find(u"Administrator Password"), std::u16string::npos) << "a password is no setting";
}

TEST_F(ProfilePages, TheSettingsListFollowsWhatThePagesShow) {
  // Builds the list anew at every call, so the same check can be made before and after a setting
  // changes.
  const auto listed = [](std::u16string_view line) {
    for (const SettingLine& setting : ListProfileSettings())
      if (Format(u"%s [%s]", setting.prompt, setting.value) == line) return true;
    return false;
  };
  EXPECT_TRUE(listed(u"Serial Port [Enabled]")) << "a switch names its state in the system's words";
  EXPECT_TRUE(listed(u"Serial Port Resources [3F8h / IRQ 4]")) << "a conditional question that shows";
  EXPECT_TRUE(listed(u"SMBus Slave Address [1f]"));
  // Turning the port off also hides the question about its resources, which must then leave the
  // list, while the switch itself stays with its new state.
  Set(u"Serial Port", 0);
  EXPECT_FALSE(listed(u"Serial Port Resources [3F8h / IRQ 4]")) << "a hidden question is no setting";
  EXPECT_TRUE(listed(u"Serial Port [Disabled]"));
}

}  // namespace
}  // namespace foyer
