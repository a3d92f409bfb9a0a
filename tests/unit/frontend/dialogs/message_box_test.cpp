/*
 * Puts message boxes up through the POST services and through the token wrappers, and reads the
 * answer from a byte the caller supplies. A box stays open after the call that raised it, and the
 * byte is written when a key or click closes it. The answer is 0 for Ok or Yes and 1 for No or
 * Esc. The later tests check that the popup's layout and texts fit other screen sizes and
 * languages.
 */
#include "engine/strings/languages.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;

// Neither 0 nor 1, the two answers a box gives, so an untouched byte can be recognised.
constexpr uint8_t kUnanswered = 7;

class MessageBox : public DialogTest {
 protected:
  // As another driver asks, through the POST services.
  static void Ask(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t& choice) {
    // The answer is captured by reference because it is written after Ask has returned; the
    // caller's variable has to live until the box is closed.
    Do([=, &choice] { gPostServices.PostDisplayMessageBox(title, message, type, &choice); });
  }
};

TEST_F(MessageBox, AnswersTwoCallersInARowAndLeavesThePopupWhole) {
  OpenSetup();
  gPostServices.PostDisplayMessageBox = PostServicesMessageBox;
  uint8_t first = kUnanswered;
  uint8_t second = kUnanswered;

  Ask(u"Drive check", u"The drive answers again.", MessageBoxType::OkCancel, first);
  ASSERT_TRUE(Shows(u"The drive answers again."));
  EXPECT_TRUE(Shows(u"Cancel"));
  EXPECT_TRUE(gDialogOpen);
  EXPECT_TRUE(SavePng(PicturePath("message_box")));
  Press(u'\r');
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(PageShown());
  EXPECT_FALSE(gDialogOpen);

  Ask(u"Update", u"The image is not signed.", MessageBoxType::Ok, second);
  ASSERT_TRUE(Shows(u"The image is not signed."));
  EXPECT_FALSE(Shows(u"The drive answers again."));
  EXPECT_FALSE(Shows(u"Cancel"));
  const auto ok = FindText(u"Ok");
  ASSERT_TRUE(ok);
  // The middle of a screen 1024 wide is 512; two pixels are allowed for rounding.
  EXPECT_NEAR((ok->rect.left + ok->rect.right) / 2, 512, 2) << "a lone Ok stands in the middle";
  EXPECT_TRUE(SavePng(PicturePath("message_box_ok")));
  Press(ScanCode::Escape);
  // Esc answers 1 even in a box that has no Cancel button, so a caller can tell it from Ok.
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(PageShown());

  // The box before had a lone Ok in the middle. This checks that its hidden Cancel and moved Ok do
  // not carry over to a confirmation popup.
  Do(PromptSaveValues);
  EXPECT_TRUE(Shows(u"Cancel")) << "the next confirmation has both buttons again";
  EXPECT_GT(FindText(u"Cancel")->rect.left, FindText(u"Ok")->rect.right);
}

TEST_F(MessageBox, YesAndNoAnswerByKeyAndPointer) {
  OpenSetup();
  for (const auto& [button, answer] : {std::pair{u"Yes", 0}, {u"No", 1}}) {
    uint8_t choice = kUnanswered;
    Ask(u"Question", u"Go on?", MessageBoxType::YesNo, choice);
    ASSERT_TRUE(Shows(u"Yes"));
    Click(button);
    // Two characters are enough to name the button in a failure: "Ye" or "No".
    EXPECT_EQ(choice, answer) << std::string(button, button + 2);
    EXPECT_TRUE(PageShown());
  }
}

// The inner box has a lone Ok and the outer has Yes and No, so the buttons show which box is on
// the screen. gDialogOpen has to stay set until the outer box is closed too.
TEST_F(MessageBox, ANestedBoxIsAnsweredOnItsOwnAndTheOuterShowsAgain) {
  OpenSetup();
  uint8_t outer = kUnanswered;
  uint8_t inner = kUnanswered;
  Ask(u"Outer", u"The outer question.", MessageBoxType::YesNo, outer);
  Ask(u"Inner", u"The inner question.", MessageBoxType::Ok, inner);
  ASSERT_TRUE(Shows(u"The inner question."));
  EXPECT_FALSE(Shows(u"No"));

  Press(ScanCode::Escape);
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(outer, kUnanswered) << "closing the inner box answers nothing else";
  EXPECT_TRUE(Shows(u"The outer question."));
  EXPECT_TRUE(Shows(u"No"));
  EXPECT_TRUE(gDialogOpen);

  Press(u'\r');
  EXPECT_EQ(outer, 0);
  EXPECT_TRUE(PageShown());
  EXPECT_FALSE(gDialogOpen);
}

TEST_F(MessageBox, TheTokenWrappersShowFoyersOwnStrings) {
  OpenSetup();
  uint8_t choice = kUnanswered;
  Do([&] { ShowMessageBoxTokenTitle(72, u"Take care.", MessageBoxType::Ok, &choice); });
  EXPECT_TRUE(Shows(u"WARNING"));
  EXPECT_TRUE(Shows(u"Take care."));
  Press(u'\r');
  EXPECT_EQ(choice, 0);
  // A null answer is allowed: the box still opens and Esc closes it.
  Do([&] { ShowMessageBoxTokens(72, 73, MessageBoxType::OkCancel, nullptr); });
  EXPECT_TRUE(Shows(u"Secure Boot is on"));
  EXPECT_TRUE(SavePng(PicturePath("secure_boot_warning")));
  Press(ScanCode::Escape);
  EXPECT_TRUE(PageShown());
}

// The design is for 1024 x 768; other screens stretch it.
TEST_F(MessageBox, FitsOtherScreens) {
  // One screen lower than the design and one larger in both directions, so both squeezing and
  // stretching are tried.
  for (const auto& [width, height] : {std::pair{1024, 600}, {1920, 1080}}) {
    OpenSetup(width, height);
    Do(PromptExitWithoutSaving);
    const auto question = FindText(u"Quit without saving?");
    ASSERT_TRUE(question);
    EXPECT_FALSE(question->cut);
    EXPECT_FALSE(FindText(u"Cancel")->cut);
    EXPECT_LT(FindText(u"Cancel")->rect.bottom, height);
    EXPECT_TRUE(SavePng(PicturePath("exit_" + std::to_string(width) + "x" + std::to_string(height))));
  }
}

// Every language has its own words for the popups, and they fit: the longest of them, the help and the Secure
// Boot notice, show whole and above the buttons, also on the lowest screen.
TEST_F(MessageBox, ShowsItsTextsWholeInEveryLanguage) {
  for (const auto& [width, height] : {std::pair{1024, 768}, {1024, 600}}) {
    OpenSetup(width, height);
    for (const std::string language :
         {"en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR"}) {
      // Set before the popup is built, so that its texts are looked up in this language.
      gCurrentLanguage = language;
      for (const MessageTextRecord& record : {MessageTextRecord{177, 179}, kSecureBootWarningText}) {
        Do([&] { ShowConfirmPopup(record, ConfirmAction::Dismiss); });
        const std::u16string title = OwnText(record.title);
        ASSERT_TRUE(Shows(title)) << language;
        const auto cancel = FindText(OwnText(57));
        ASSERT_TRUE(cancel) << language;
        if (language != "en-US") EXPECT_NE(cancel->text, u"Cancel") << language << " has its own words";
        for (const fake::VisibleText& text : Texts()) {
          EXPECT_FALSE(text.cut) << language << ": " << std::string(text.text.begin(), text.text.end());
          // Picks out the body text: longer than the title and starting left of Cancel. Such a
          // text must end above the top of the button, or the two would overlap.
          if (text.text.size() > title.size() && text.rect.left < cancel->rect.left)
            EXPECT_LT(text.rect.bottom, cancel->rect.top) << language;
        }
        // One picture of the help for each language, taken on the higher screen only.
        if (record.title == 177 && height == 768)
          EXPECT_TRUE(SavePng(PicturePath("general_help_" + language)));
        // Closes the popup, so that the next one opens over the page and not over this one.
        Press(ScanCode::Escape);
      }
    }
  }
}

}  // namespace
}  // namespace foyer
