// The update tool and the profile tool as a person uses them, on the board's forms, through the real loops.
#include <deque>

#include "frontend/pages/drive_list.h"
#include "platform/uefi/device_path.h"
#include "tests/support/firmware/drives.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"
#include "tests/unit/update/flash_boards.h"
#include "update/update_tool.h"

namespace foyer {
namespace {

using namespace images;
using efi::ScanCode;

class ToolPages : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    image_ = Volume(FlashDriverFile(Section(SectionType::Pe32, kDriverCode)));
    image_.resize(2 * kBlock + 8, 0x5A);
    InstallFlashBoards(key_, image_.size());
    usb_ = &AddUsbDrive(u"STICK");
    usb_->folders.insert(u"BIOS");
    usb_->files[u"BIOS\\update.cap"] = Sign(image_, key_);
  }

  static fake::Drive& AddUsbDrive(std::u16string label) {
    static std::deque<DevicePath> paths;
    const DevicePath& path =
        paths.emplace_back(DevicePath().With(efi::DevicePathKind::Usb, Bytes{uint8_t(paths.size()), 0}));
    efi::Handle handle = nullptr;
    InstallProtocol(handle, efi::DevicePathProtocol::kGuid, const_cast<efi::DevicePathProtocol*>(path.get()));
    fake::Drive& drive = fake::AddDrive(handle);
    drive.label = std::move(label);
    return drive;
  }

  void OpenUpdateTool() {
    OpenSetup();
    Do(StartUpdateTool);
  }

  // A click on the line of a list that names it.
  static void Choose(std::u16string_view name) {
    const auto line = FindText(name);
    ASSERT_TRUE(line) << std::string(name.begin(), name.end());
    Click(line->rect);
  }

  SigningKey key_, other_key_;
  Bytes image_;
  fake::Drive* usb_ = nullptr;
};

TEST_F(ToolPages, Look) {
  OpenUpdateTool();
  EXPECT_TRUE(SavePng(PicturePath("update_tool")));
  Choose(u"BIOS");
  EXPECT_TRUE(SavePng(PicturePath("update_tool_folder")));
  Choose(u"update.cap");
  EXPECT_TRUE(SavePng(PicturePath("update_tool_read")));
  Press(u'\r');
  EXPECT_TRUE(SavePng(PicturePath("update_tool_question")));
}

}  // namespace
}  // namespace foyer
