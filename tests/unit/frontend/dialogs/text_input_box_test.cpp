// The text-entry box, as another driver opens it through the variable-cache protocol.
#include "frontend/dialogs/password_dialog.h"
#include "platform/uefi/protocol.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/access.h"
#include "strings/password_dialog.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

using efi::ScanCode;

constexpr size_t kMaxLength = 8;

class TextInputBox : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    InstallVendorVarCacheProtocol();
    cache_ = LocateProtocol<VendorVarCacheProtocol>();
    ASSERT_TRUE(cache_);
  }

  void Ask(HiiHandle strings, StringId title, StringId prompt) {
    Do([=, this] { cache_->ShowTextInputBox(strings, title, prompt, buffer_, kMaxLength); });
  }
  std::u16string_view Answer() const { return buffer_; }

  VendorVarCacheProtocol* cache_ = nullptr;
  char16_t buffer_[kMaxLength + 1] = u"old";
};

TEST_F(TextInputBox, EnterAndOkCommitWithinTheLimitAndCancelKeepsTheLastCommit) {
  OpenSetup();
  Ask(nullptr, 0, 0);
  ASSERT_TRUE(Shows(u"Edit Box"));
  EXPECT_TRUE(Shows(u"Please input"));
  EXPECT_TRUE(Shows(u"old")) << "the box starts from the caller's text";
  EXPECT_TRUE(gDialogOpen);
  EXPECT_TRUE(SavePng(PicturePath("text_input_box")));
  Click(u"old");
  Type(u"-profile-name");
  Press(u'\r');
  EXPECT_EQ(Answer(), u"old-prof");
  EXPECT_FALSE(gDialogOpen);
  EXPECT_TRUE(PageShown());

  // A title and prompt of the caller's package; Ok commits as Enter does.
  Ask(gOwnHiiHandle, str::kEnterPassword, str::kCreateNewPassword);
  ASSERT_TRUE(Shows(u"Enter Password"));
  EXPECT_TRUE(Shows(u"Create New Password"));
  EXPECT_FALSE(Shows(u"Edit Box"));
  Click(u"old-prof");
  for (int i = 0; i < 5; ++i) Press(u'\b');
  Type(u"new");
  Click(u"Ok");
  EXPECT_EQ(Answer(), u"oldnew");
  EXPECT_TRUE(PageShown());

  for (const bool by_escape : {false, true}) {
    Ask(nullptr, 0, 0);
    Click(u"oldnew");
    Type(u"xy");
    if (by_escape)
      Press(ScanCode::Escape);
    else
      Click(u"Cancel");
    EXPECT_EQ(Answer(), u"oldnew") << by_escape;
    EXPECT_FALSE(gDialogOpen) << by_escape;
    EXPECT_TRUE(PageShown()) << by_escape;
  }
}

}  // namespace
}  // namespace foyer
