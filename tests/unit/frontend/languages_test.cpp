// Setup's screens in each language: the words of every translation fit where they stand.
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/state.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/lighting_popup.h"
#include "frontend/pages/summary_page.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_page.h"
#include "frontend/tools/search_page.h"
#include "platform/base/format.h"
#include "tests/support/firmware/runtime.h"
#include "tests/support/gui/gui_test.h"
#include "tests/unit/frontend/setup_start.h"

namespace foyer {
namespace {

// The header's button that opens the language popup.
constexpr FrameElement kLanguageButton = FrameElement::Language;

class Screens : public fake::GuiTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartSetupIn(GetParam())); }

  // No text loses a line or its end, and the screen can be looked at in FOYER_GALLERY.
  static void ExpectEveryTextWhole(const char* screen) {
    for (const fake::VisibleText& text : Texts())
      EXPECT_FALSE(text.cut) << GetParam() << ", " << screen << ": " << testing::PrintToString(text.text);
    if (const char* folder = std::getenv("FOYER_GALLERY"))
      SavePng(Format("%a/%a-%a.png", folder, screen, GetParam()));
  }

  // Opens a screen over the frame by a key, looks at it, and goes back with Esc.
  static void ExpectWholeOverFrame(efi::ScanCode key, const std::unique_ptr<GuiNode>& root,
                                   const char* screen) {
    Press(key);
    ASSERT_TRUE(root) << screen;
    ASSERT_EQ(gShownTree, root.get()) << screen;
    ExpectEveryTextWhole(screen);
    Press(efi::ScanCode::Escape);
    ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get()) << screen;
  }
};

TEST_P(Screens, ShowTheirTextsWhole) {
  ExpectEveryTextWhole("main");
  Press(efi::ScanCode::Right);
  constexpr uint16_t kOverclockingForm = 10009;
  ASSERT_EQ(FrameState().gShownPageId, kOverclockingForm);
  ExpectEveryTextWhole("overclocking");
  Press(efi::ScanCode::Right);
  ExpectEveryTextWhole("advanced");
  const uint16_t advanced = FrameState().gShownPageId;
  Press(u'\r');
  ASSERT_NE(FrameState().gShownPageId, advanced);
  ExpectEveryTextWhole("sub-page");
  ExpectWholeOverFrame(efi::ScanCode::F10, CurrentRun().gSaveReviewRoot, "save-review");
  Press(efi::ScanCode::Escape);
  ASSERT_EQ(FrameState().gShownPageId, advanced);
  for (const char* tab : {"monitor", "boot", "tool", "exit"}) {
    Press(efi::ScanCode::Right);
    ExpectEveryTextWhole(tab);
  }

  ExpectWholeOverFrame(efi::ScanCode::Escape, CurrentRun().gConfirmPopupRoot, "confirm");
  ExpectWholeOverFrame(efi::ScanCode::F3, FavoritesPage().gMyFavoriteRoot, "favorites");
  ExpectWholeOverFrame(efi::ScanCode::F9, SearchPage().gSearchPageRoot, "search");
  ExpectWholeOverFrame(efi::ScanCode::F4, CurrentRun().gLedPopupRoot, "lighting");
  Click(FindNodeById(*CurrentRun().gAdvancedFrameRoot, kLanguageButton)->view.get());
  ASSERT_EQ(gShownTree, CurrentRun().gLanguagePopupRoot.get());
  ExpectEveryTextWhole("language");
  Press(efi::ScanCode::Escape);

  Press(efi::ScanCode::F7);
  ASSERT_EQ(gShownTree, CurrentRun().gKzPageRoot.get());
  ExpectEveryTextWhole("summary");
  Press(efi::ScanCode::F7);
  Press(efi::ScanCode::F6);
  ASSERT_EQ(gShownTree, FanPage().gFanPageRoot.get());
  ExpectEveryTextWhole("fans");
}

INSTANTIATE_TEST_SUITE_P(Languages, Screens, testing::ValuesIn(fake::kLanguages), fake::LanguageTestName);

}  // namespace
}  // namespace foyer
