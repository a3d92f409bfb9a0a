/*
 * Checks what the exit, save and load prompts do to four things: the working value, the stored
 * variable, the pending reset and whether setup keeps running. A test typically opens setup,
 * changes the SMBus address, raises a prompt and answers it by key or click. The prompts come from
 * direct calls, hot keys or the Esc key, and end in the same kind of confirmation popup. Globals
 * such as gResetPending and gDraggedBootOrder outlast a single prompt, so tests set them just
 * before the step they check.
 */
#include "engine/upcalls.h"
#include "engine/values/user_defaults.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/pages/advanced_frame.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/variable.h"
#include "tests/unit/frontend/dialogs/dialogs_test.h"

namespace foyer {
namespace {

using efi::ScanCode;

// One above the default 0x1F, so a kept change and a restored default can be told apart. Tests
// that need a third value use kChanged + 1, which is 0x21.
constexpr uint64_t kChanged = 0x20;

// One prompt and the state expected after it is confirmed. The changed address is 0x20 beforehand,
// so a working value of 0x20 means the change stayed and 0x1F means it was dropped.
struct ExitCase {
  const char* name;
  void (*prompt)();
  const char16_t* question;
  bool stores;       // the working value
  bool leaves;       // setup
  bool resets;       // when leaving or after it
  uint64_t working;  // afterwards
};

class ExitActions : public DialogTest, public testing::WithParamInterface<ExitCase> {};

// Raises the same prompt twice in one run. The cancelled round must leave the change in place and
// unstored, as the confirmed round starts from that state.
TEST_P(ExitActions, CancelKeepsEverythingAndOkCarriesTheActionOut) {
  const ExitCase& exit = GetParam();
  OpenSetup();
  Set(kSmbusAddress, kChanged);
  // Cleared after the change, because changing a question can itself ask for a reset and would
  // hide what the action does.
  gResetPending = false;

  Do(exit.prompt);
  ASSERT_TRUE(Shows(exit.question));
  Click(u"Cancel");
  EXPECT_TRUE(PageShown());
  EXPECT_FALSE(Shows(exit.question));
  EXPECT_EQ(Working(kSmbusAddress), kChanged);
  EXPECT_EQ(Stored(kSmbusAddress), kSmbusDefault);

  Do(exit.prompt);
  // Enter without moving first, so OK has to be the button that is focused when the popup opens.
  Press(u'\r');
  EXPECT_EQ(IsRunning(), !exit.leaves);
  if (!exit.leaves) EXPECT_TRUE(PageShown());
  EXPECT_EQ(Stored(kSmbusAddress), exit.stores ? kChanged : kSmbusDefault);
  EXPECT_EQ(Working(kSmbusAddress), exit.working);
  EXPECT_EQ(gResetPending, exit.resets);
}

// The cases differ in ways that are easy to mix up. Leaving without saving puts the working value
// back to 0x1F, while resetting without saving leaves it at 0x20, still unstored. Loading defaults
// stays in setup but leaves a reset pending. The function at the end names each case, so the names
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EveryPrompt, ExitActions,
    testing::Values(ExitCase{"SaveAndExit", PromptSaveAndExit, u"Save configuration and exit?", true, true,
                             false, kChanged},
                    ExitCase{"ExitWithoutSaving", PromptExitWithoutSaving, u"Quit without saving?", false,
                             true, false, kSmbusDefault},
                    ExitCase{"ResetWithoutSaving", PromptResetWithoutSaving, u"Reset without saving?", false,
                             true, true, kChanged},
                    ExitCase{"SaveValues", PromptSaveValues, u"Save configuration?", true, false, false,
                             kChanged},
                    ExitCase{"LoadPrevious", PromptLoadPrevious, u"Load Previous Values?", false, false,
                             false, kSmbusDefault},
                    ExitCase{"LoadDefaults", PromptLoadDefaults, u"Load Optimized Defaults?", false, false,
                             true, kSmbusDefault}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

// A reset that values stored earlier in the run need must survive leaving without saving.
TEST_F(DialogTest, ExitWithoutSavingKeepsOnlyAResetThatASaveNeeds) {
  // The round without a save has to come first: the other one stores 0x20, after which dropping a
  // change no longer leads back to 0x1F.
  for (const bool saved_first : {false, true}) {
    SCOPED_TRACE(saved_first ? "saved first" : "nothing saved");
    OpenSetup();
    if (saved_first) {
      Set(kSmbusAddress, kChanged);
      Do(PromptSaveValues);
      Press(u'\r');
      ASSERT_TRUE(gSavedInRun);
    }
    // A second change, never saved. After a save of 0x20, leaving drops 0x21 and returns to 0x20;
    // with nothing saved it returns to 0x1F.
    Set(kSmbusAddress, kChanged + 1);
    gResetPending = true;  // as a change of a question that needs one sets it
    Do(PromptExitWithoutSaving);
    Press(u'\r');
    EXPECT_FALSE(IsRunning());
    EXPECT_EQ(gResetPending, saved_first);
    // The mark ends with the run, so a save in this run does not keep a reset pending in the next
    // one.
    EXPECT_FALSE(gSavedInRun);
    EXPECT_EQ(Working(kSmbusAddress), saved_first ? kChanged : kSmbusDefault);
  }
}

// The actions that end on the front page: storing a dragged boot order, and leaving the Advanced frame.
TEST_F(DialogTest, TheFrontPageActionsStoreOrDropTheDraggedBootOrder) {
  OpenSetup();
  // Both actions end on the front page, so a tree has to stand in its place; the small test page
  // is enough.
  Do([] { CurrentRun().gFrontPageRoot = BuildTestPage(); });
  const std::vector<uint16_t> dragged = {2, 0, 1};

  gDraggedBootOrder = dragged;
  Do([] { ShowConfirmPopup(kSaveAndExitText, ConfirmAction::StoreBootOrder); });
  Press(u'\r');
  const auto stored = ReadVariable(kBootOrderVariable);
  ASSERT_TRUE(stored);
  // The order is stored as 16-bit numbers, low byte first: 2, 0, 1 become 02 00, 00 00, 01 00.
  EXPECT_EQ(*stored, (Bytes{2, 0, 0, 0, 1, 0}));
  EXPECT_FALSE(gDraggedBootOrder) << "a stored order is not stored again later";

  gDraggedBootOrder = dragged;
  Set(kSmbusAddress, kChanged);
  gResetPending = true;
  Do([] {
    // Storing the boot order has moved on to the front page, so the Advanced frame is made current
    // again before leaving it is tested.
    CurrentRun().gCurrentPageRoot = CurrentRun().gAdvancedFrameRoot.get();
    ShowConfirmPopup(kExitWithoutSavingText, ConfirmAction::LeaveAdvancedFrame);
  });
  Press(u'\r');
  EXPECT_TRUE(IsRunning());
  EXPECT_EQ(CurrentRun().gCurrentPageRoot, CurrentRun().gFrontPageRoot.get());
  EXPECT_EQ(Working(kSmbusAddress), kSmbusDefault);
  EXPECT_FALSE(gResetPending);
  EXPECT_FALSE(gDraggedBootOrder) << "a discarded order does not come back";
}

TEST_F(DialogTest, UserDefaultsAreSavedAndRestoredThroughThePopup) {
  OpenSetup();
  Set(kSmbusAddress, kChanged);
  Do(PromptSaveUserDefaults);
  ASSERT_TRUE(Shows(u"Save Values as User Defaults"));
  Press(u'\r');
  // Changed again after the save, so that 0x20 at the end can come only from the user defaults and
  // not from a value left untouched.
  Set(kSmbusAddress, kChanged + 1);
  Do(PromptRestoreUserDefaults);
  ASSERT_TRUE(Shows(u"Restore User Defaults?"));
  Press(u'\r');
  EXPECT_TRUE(PageShown());
  EXPECT_EQ(Working(kSmbusAddress), kChanged);
}

TEST_F(DialogTest, EscOnATopPageAsksWhetherToQuitAndOkLeaves) {
  OpenSetup();
  Do(HotKeyEscape);
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  EXPECT_TRUE(Shows(u"Exit Without Saving"));
  Press(u'\r');
  EXPECT_FALSE(IsRunning());
}

TEST_F(DialogTest, TheHotKeysOpenTheirPopupsOnlyOnTheAdvancedFrame) {
  OpenSetup();
  using HotKey = void (*)();
  for (const auto& [key, title] : {std::pair<HotKey, const char16_t*>{HotKeyGeneralHelp, u"General Help"},
                                   {HotKeyLoadPrevious, u"Load Previous Values"},
                                   {HotKeyLoadDefaults, u"Load Optimized Defaults"}}) {
    Do(key);
    EXPECT_TRUE(Shows(title));
    Click(u"Cancel");
    EXPECT_TRUE(PageShown());
  }
  Do(HotKeyGeneralHelp);
  EXPECT_TRUE(SavePng(PicturePath("general_help")));
  Press(ScanCode::Escape);

  // With no current page the hot key must do nothing, not even open the popup.
  Do([] { CurrentRun().gCurrentPageRoot = nullptr; });
  Do(HotKeyLoadPrevious);
  EXPECT_FALSE(Shows(u"Load Previous Values?"));
}

// Over the real frame, whose root hears the Esc that no row took.
TEST_F(DialogTest, EscOnTheAdvancedFrameAsksOverItAndCancelGoesBack) {
  // Opens the bare desktop and not OpenSetup, since that would put the small test page where the
  // real frame is built here.
  OpenDesktop();
  Do([] {
    BuildConfirmPopup();
    BuildAdvancedFrame();
    ASSERT_TRUE(ShowStartPage());
  });
  Press(ScanCode::Escape);
  ASSERT_TRUE(Shows(u"Quit without saving?"));
  EXPECT_TRUE(SavePng(PicturePath("exit_over_frame")));
  Click(u"Cancel");
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_FALSE(Shows(u"Quit without saving?"));
  EXPECT_EQ(StrayPixels(), kNone);
}

}  // namespace
}  // namespace foyer
