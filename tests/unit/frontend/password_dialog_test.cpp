// The password dialog on the board's security page, driven by keys: set, refuse, and clear after the
// question.
#include "frontend/dialogs/password_dialog.h"

#include <algorithm>
#include <filesystem>

#include "engine/values/setup_variables.h"
#include "platform/base/panic.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/access/drive_unlock.h"
#include "post_boot/access/password_field.h"
#include "tests/support/board_forms.h"
#include "tests/support/boot/boot_test.h"
#include "tests/support/boot/lockable_drive.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/forms/form_driver.h"
#include "tests/unit/frontend/page_test.h"
#include "toolkit/widgets/edit_box.h"

namespace fake {
extern const char kGeneratedFolder[];
}  // namespace fake

namespace foyer {
namespace {

constexpr uint16_t kSecurityForm = 10038;
// Where the administrator's field starts, in bytes, within the variable `var::kPasswords`.
constexpr size_t kAdministratorOffset = 40;

// Shows the security page and offers steps that act as a user does: focus a row, type, press
// Enter. Results are read from the working values, not from the dialog.
class PasswordDialog : public EnginePageTest {
 protected:
  // The forms must be installed before the engine starts, as the page is then looked up among
  // those that the engine read.
  void SetUp() override {
    fake::InstallBoardForms();
    OpenDesktop();
    fake::StartEngine();
    PageRecord* page = FindSetupPageById(kSecurityForm);
    Require(page, "the board has no security page");
    Show(*page);
  }
  void TearDown() override {
    // The dialog's tree outlives a single opening, so it is taken down here: widgets first, then
    // the nodes that hold them.
    if (CurrentRun().gPasswordDialogRoot) ReleaseNodeWidgets(*CurrentRun().gPasswordDialogRoot);
    CurrentRun().gPasswordDialogRoot.reset();
  }

  void Open(std::u16string_view prompt = u"Administrator Password") {
    Focus(Row(prompt, ElementKind::RowTitle));
    Press(u'\r');
    ASSERT_TRUE(CurrentRun().gPasswordDialogRoot && gShownTree == CurrentRun().gPasswordDialogRoot.get());
  }
  // Types into the focused entry, and Enter moves on to the next one.
  void Enter(std::u16string_view text) {
    Type(text);
    Press(u'\r');
  }
  void PressOk() {
    // Focus is set on the button directly, so this works from whichever entry the typing ended in.
    Focus(*FindNodeById(*CurrentRun().gPasswordDialogRoot, PasswordElement::Ok));
    Press(u'\r');
  }
  // Reads the whole field afresh at each call, so a copy taken earlier can be compared with it to
  // show that nothing changed.
  static Bytes Field() {
    Bytes field(kPasswordFieldSize);
    EXPECT_EQ(ReadQuestionValue(var::kPasswords, kAdministratorOffset, field), Status::Success);
    return field;
  }
};

TEST_F(PasswordDialog, SetRefuseAndClearTheAdministratorPassword) {
  Open();
  EXPECT_FALSE(Shows(u"Enter Current Password")) << "no password is set yet";
  EXPECT_TRUE(Shows(u"Create New Password"));
  Enter(u"my pass+1");
  Enter(u"my pass+1");
  // Nine stars for the nine characters of "my pass+1", the space and the plus sign included.
  EXPECT_TRUE(Shows(u"*********"));
  EXPECT_TRUE(SavePng(PicturePath("password_dialog")));
  PressOk();
  EXPECT_EQ(gShownTree, page_);
  const Bytes stored = Field();
  // Typed in small letters and verified in capitals: letter case does not count in a password.
  EXPECT_TRUE(VerifyPassword(u"MY PASS+1", stored));
  for (const std::u16string_view plain : {u"my pass+1", u"MY PASS+1", u"PASS"}) {
    // Views the text as its UTF-16 bytes, two for each character. Finding them nowhere in the
    // field shows that neither the password as typed, nor its capitals, nor a part of it is stored
    // as plain text.
    const ByteSpan text(reinterpret_cast<const uint8_t*>(plain.data()), plain.size() * sizeof(char16_t));
    EXPECT_EQ(std::search(stored.begin(), stored.end(), text.begin(), text.end()), stored.end());
  }

  // A wrong current password changes nothing.
  Open();
  EXPECT_TRUE(Shows(u"Enter Current Password"));
  Enter(u"my pass+2");
  Enter(u"new one");
  Enter(u"new one");
  PressOk();
  // The new password was entered twice and matched, so the wrong current one is the only reason
  // for the refusal.
  EXPECT_EQ(Field(), stored);

  // The right one, in another case, with no new one: it goes once the question is answered.
  Open();
  Enter(u"MY pass+1");
  // Both entries for a new password are empty at this point, which is what turns the change into a
  // removal.
  PressOk();
  EXPECT_EQ(Field(), stored) << "nothing changes before the answer";
  AnswerPasswordQuestion(ConfirmAction::DrivePassword, true);
  EXPECT_FALSE(IsPasswordSet(Field()));
  EXPECT_EQ(gShownTree, page_);
}

TEST_F(PasswordDialog, CancelAndEscStoreNothingAndLeaveNoTypedText) {
  // One pass leaves through the Cancel button and the other through Esc. Nothing is stored in the
  // first, so the second starts without a password too.
  for (const bool by_escape : {false, true}) {
    Open();
    Enter(u"secret1");
    // No Enter follows, so the dialog is left with text still in its second entry.
    Type(u"secret1");
    if (by_escape) {
      Press(efi::ScanCode::Escape);
    } else {
      Focus(*FindNodeById(*CurrentRun().gPasswordDialogRoot, PasswordElement::Cancel));
      Press(u'\r');
    }
    EXPECT_EQ(gShownTree, page_) << by_escape;
    EXPECT_FALSE(IsPasswordSet(Field()));
    for (const PasswordElement id : {PasswordElement::NewEntry, PasswordElement::ConfirmEntry}) {
      // The tree is still there after the dialog has closed, so its edit boxes can be asked
      // whether they kept any typed text.
      auto* box = static_cast<CEditBox*>(FindNodeById(*CurrentRun().gPasswordDialogRoot, id)->widget());
      EXPECT_TRUE(box->GetText().empty()) << by_escape;
    }
  }
}

// The drive page's question: the password goes to the drive, and never into the working values.
class DrivePasswordDialog : public PasswordDialog {
 protected:
  static constexpr uint16_t kDriveForm = 10025;
  static constexpr size_t kUserPasswordOffset = 18;
  static constexpr size_t kDrivePasswordSize = 64;

  void SetUp() override {
    fake::InstallBoardForms();
    OpenDesktop();
    // Registered before the drive's protocols are installed, so that the notification is in place
    // when the arrival GUID appears on the handle.
    RegisterHddSecurityNotify();
    // Static because an installed protocol is kept by address and has to outlive this function. It
    // reports number 0 for the drive and leaves the last output unset.
    static efi::DiskInfoProtocol port{.WhichIde = [](efi::DiskInfoProtocol*, uint32_t* number, uint32_t*) {
      *number = 0;
      return Status::Success;
    }};
    efi::Handle disk = fake::AddDevice(fake::SataPath(fake::PciPath(1), 0));
    InstallProtocol(disk, port);
    InstallProtocol<DriveSecurityProtocol>(disk, drive_);
    InstallProtocol(disk, kDriveSecurityArrivalGuid, nullptr);
    fake::StartEngine();
    // The drive's state goes into the variable first and from there into the cached copy. In the
    // other order the page would show what the cache held before.
    UpdateHddSecurityVariable(0);
    RefreshCachedVariable(var::kDriveSecurity);
    PageRecord* page = FindSetupPageById(kDriveForm);
    Require(page, "the board has no drive page");
    Show(*page);
  }
  static bool FieldIsBlank() {
    Bytes field(kDrivePasswordSize);
    EXPECT_EQ(ReadQuestionValue(var::kDriveSecurity, kUserPasswordOffset, field), Status::Success);
    // Blank means that each of the 64 bytes is zero.
    return std::ranges::count(field, 0) == static_cast<ptrdiff_t>(field.size());
  }

  // A member of the fixture, so it exists before `SetUp` installs it and lasts until the test is
  // over. The tests also use it to see which password the drive took.
  fake::LockableDrive drive_{"Test Disk", "", ""};
};

TEST_F(DrivePasswordDialog, ARefusalIsReportedAndATakenPasswordGoesOnlyToTheDrive) {
  Open(u"Set User Password");
  EXPECT_FALSE(Shows(u"Enter Current Password"));
  Enter(u"disk pass");
  Enter(u"disk pass");
  // It takes no more passwords from now on.
  drive_.frozen = true;
  PressOk();
  EXPECT_TRUE(Shows(u"The password could not be stored. Retry?"));
  // Asked in capitals, although it was typed in small letters: that is the form in which the drive
  // gets it, as the successful attempt below confirms.
  EXPECT_FALSE(drive_.HasUserPassword("DISK PASS"));
  EXPECT_TRUE(FieldIsBlank());

  // Once the drive takes passwords.
  Press(efi::ScanCode::Escape);
  ASSERT_EQ(gShownTree, page_);
  drive_.frozen = false;
  // The flag changed behind the engine's back, so the status is read again before the dialog is
  // opened.
  RefreshHddSecurityStatus();
  Open(u"Set User Password");
  Enter(u"disk pass");
  Enter(u"disk pass");
  PressOk();
  EXPECT_EQ(gShownTree, page_);
  EXPECT_TRUE(drive_.HasUserPassword("DISK PASS"));
  // The field stays blank after a success as well: the drive has the password, and the working
  // values hold no trace of it.
  EXPECT_TRUE(FieldIsBlank());
}

}  // namespace
}  // namespace foyer
