// The language and lighting popups under the Advanced frame's header buttons.
#include "engine/strings/languages.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/lighting_popup.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/vendor_var_cache.h"
#include "tests/unit/frontend/pages/front_window_test.h"

namespace foyer {
namespace {

using testing::ElementsAre;

constexpr char kLanguageCodes[] = "en-US;fr-FR;de-DE";

// Adds the Advanced frame, whose header buttons open the popups, to the front window's fixture.
// The frame is the current page once `OpenFrame` returns.
class HeaderPopups : public FrontWindowTest {
 protected:
  ~HeaderPopups() override {
    CurrentRun().gLanguagePopupRoot.reset();
    CurrentRun().gLedPopupRoot.reset();
  }

  void OpenFrame(int width = 1024, int height = 768) {
    // The codes are written and the list of languages emptied before anything is built, so that
    // the languages come from this variable and not from an earlier test.
    WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, BytesOf(kLanguageCodes));
    gLanguages.clear();
    OpenFrontWindow(width, height);
    Do([] {
      // A frame may remain from an earlier start. Its widgets are released first, because
      // `BuildAdvancedFrame` then builds the frame anew.
      if (CurrentRun().gAdvancedFrameRoot) ReleaseNodeWidgets(*CurrentRun().gAdvancedFrameRoot);
      BuildAdvancedFrame();
      CurrentRun().gCurrentPageRoot = CurrentRun().gAdvancedFrameRoot.get();
      ShowStartPage();
    });
  }

  // Returns a view into the cached variable, not a copy: the test writes its starting bytes
  // through it and later reads what the popup changed. The size check ensures that four bytes fit.
  static MutableByteSpan LedData() {
    const MutableByteSpan led = FindCachedVariable(kLedVariable);
    Require(led.size() == 4, "the board has no SetupLedData");
    return led;
  }
};

TEST_F(HeaderPopups, F4ChangesOnlyTheBytesOfTheLightingMode) {
  OpenFrame();
  // The first and last bytes carry the mode, 1 for ON. The two in the middle are arbitrary marks
  // that must survive the change.
  const uint8_t before[] = {1, 0x5A, 0xA5, 1};
  std::ranges::copy(before, LedData().begin());

  Press(efi::ScanCode::F4);
  ASSERT_EQ(gShownTree, CurrentRun().gLedPopupRoot.get());
  const CView* button = FindNodeById(*CurrentRun().gAdvancedFrameRoot, kFrameLightingButton)->view.get();
  EXPECT_EQ(CurrentRun().gLedPopupRoot->view->GetAbsoluteX(), button->GetAbsoluteX());
  // The popup lines up with the button's left edge and starts 3 pixels below its bottom edge.
  EXPECT_EQ(CurrentRun().gLedPopupRoot->view->GetAbsoluteY(), button->GetBounds().bottom + 3);
  EXPECT_EQ(
      FindNodeById(*CurrentRun().gLedPopupRoot, ChoicePopupElement::List)->descriptor->vendor.list_index, 1)
      << "ON is the current mode";
  EXPECT_TRUE(SavePng(PicturePath("lighting_popup_1024x768")));

  Click(u"OFF");
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  // OFF turned both mode bytes from 1 to 0 and left 0x5A and 0xA5 alone.
  EXPECT_THAT(LedData(), ElementsAre(0, 0x5A, 0xA5, 0));

  // Elsewhere F4 does nothing.
  ShowFrontPage();
  Press(efi::ScanCode::F4);
  EXPECT_EQ(gShownTree, CurrentRun().gFrontPageRoot.get());
}

TEST_F(HeaderPopups, ALanguageChoiceChangesTheTextsAtOnceAndIsKept) {
  OpenFrame();
  ASSERT_TRUE(Shows(u"Hot Keys"));
  const CView* language = FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::Language)->view.get();
  Click(language);
  ASSERT_EQ(gShownTree, CurrentRun().gLanguagePopupRoot.get());
  // Puts the pointer on the entry without choosing it, so the picture shows the list with that
  // entry under the pointer.
  MoveTo(u"Deutsch");
  EXPECT_TRUE(SavePng(PicturePath("language_popup_1024x768")));

  Click(u"Deutsch");
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_EQ(gCurrentLanguage, "de-DE");
  EXPECT_TRUE(Shows(u"Tastenkürzel"));
  EXPECT_FALSE(Shows(u"Hot Keys"));
  // The front page is looked at as well, since its texts have to follow the language too, not only
  // those of the frame where it was chosen.
  ShowFrontPage();
  EXPECT_TRUE(Shows(u"Einstellungen"));

  // Stored at once, and by the save too.
  EXPECT_EQ(LanguageCodeOf(GetSetupVariable(var::kLanguage)), "de-DE");
  // The working value is checked before the save and the platform's own variable after it, so both
  // places must hold the chosen language.
  Do(PromptSaveAndExit);
  Press(u'\r');
  EXPECT_EQ(LanguageCodeOf(*ReadVariable(kPlatformLangVariable)), "de-DE");
}

TEST_F(HeaderPopups, PicturesAtTheShortScreen) {
  OpenFrame(1024, 600);
  Press(efi::ScanCode::F4);
  EXPECT_TRUE(SavePng(PicturePath("lighting_popup_1024x600")));
  Press(efi::ScanCode::Escape);
  Click(FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::Language)->view.get());
  MoveTo(u"Deutsch");
  EXPECT_TRUE(SavePng(PicturePath("language_popup_1024x600")));
}

}  // namespace
}  // namespace foyer
