// The road through setup as the firmware runs it: what the toolkit and the engine ask of the front end.
#include "engine/forms/package_changes.h"
#include "engine/model/variable_index.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/item_rows.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/setup_state.h"
#include "frontend/tools/boot_menu_popup.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/upcalls.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/firmware/handles.h"
#include "tests/support/firmware/pointer.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/unit/boot/machine.h"
#include "tests/unit/frontend/tools_test.h"
#include "toolkit/views/desktop_widget.h"

namespace foyer {
namespace {

using efi::ScanCode;

// Runs setup from entry to exit and checks that the shown tree, the focus, the engine's globals
// and the stored values agree after each action. SetupRoad enters setup before a test and leaves
// it afterwards. SetupStart leaves both to its tests, since they prepare different beginnings.
// ForeignFormSet takes its row lookup and its exit from SetupRoad, but publishes a driver's forms
// into a setup that is already running. Work inside a running setup goes through Do, and a further
// run is begun with Launch.
constexpr char kLanguageCodes[] = "en-US;fr-FR;de-DE";

class SetupRoad : public SetupToolsTest {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    // The language codes are written and the list from any earlier test is dropped before setup is
    // entered, so that the run starts from these three languages.
    WriteVariable(kPlatformLangCodesVariable, kVolatileRuntime, BytesOf(kLanguageCodes));
    gLanguages.clear();
    EnterSetup();
  }
  // Leaves setup once more after the test body, so a test that leaves it itself launches it again
  // before it ends.
  void TearDown() override { LeaveSetup(); }

  static GuiNode& Value(std::u16string_view prompt, RowElement element = RowElement::OneOfValue) {
    // The prompt is compared in the language being shown, so the same row is found as "System
    // Language" or as "Systemsprache". The node belongs to the page's tree; after a change of
    // language the tests look it up again and do not keep the old reference.
    GuiNode* node = FindItem(*CurrentRun().gAdvancedFrameRoot, element, prompt);
    Require(node && node->view.get(), "no such row is shown");
    return *node;
  }
};

TEST_F(SetupRoad, ALanguageChosenOnItsRowShowsAtOnceAndTheRowKeepsTheFocus) {
  ASSERT_TRUE(Shows(u"Hot Keys"));
  // Counts the texts on the screen and not the nodes in the tree, so a second copy of the row
  // would show up here.
  const auto rows =
      std::ranges::count_if(Texts(), [](const auto& text) { return text.text == u"System Language"; });
  EXPECT_EQ(rows, 1) << "the replicated row stands once";
  EXPECT_TRUE(Shows(u"Choose the language of setup")) << "the first row has the focus, and its help shows";
  GuiNode& language = Value(u"System Language");
  Focus(language);
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Deutsch"));
  Click(u"Deutsch");

  EXPECT_EQ(gCurrentLanguage, "de-DE");
  EXPECT_FALSE(gLanguageChanged) << "the main loop took the change";
  EXPECT_TRUE(Shows(u"Tastenkürzel"));
  EXPECT_FALSE(Shows(u"Hot Keys"));
  EXPECT_TRUE(Shows(u"Systemsprache")) << "the row's own prompt follows the language";
  EXPECT_FALSE(Shows(u"System Language"));
  EXPECT_FALSE(Shows(u"English")) << "the header's button names the language shown";
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_EQ(Focused(), Value(u"Systemsprache").view.get());
  // The setup variable must hold the new language as well, or the choice would be gone when the
  // stored settings are next used.
  EXPECT_EQ(LanguageCodeOf(GetSetupVariable(var::kLanguage)), "de-DE");
  CheckAndKeep("language_row_de");

  Focus(Value(u"Systemsprache"));
  Press(u'\r');
  ASSERT_TRUE(Shows(u"English"));
  Click(u"English");
  EXPECT_EQ(gCurrentLanguage, "en-US");
  EXPECT_TRUE(Shows(u"System Language")) << "and back again";
  EXPECT_TRUE(Shows(u"Hot Keys"));
  EXPECT_EQ(Focused(), Value(u"System Language").view.get());
}

// Each visit builds its pages afresh, as another driver's forms shown time after time do.
TEST_F(SetupRoad, AVisitLeftKeepsNoneOfItsPagesAndTheNextBuildsAsMany) {
  const CView* content = GetDesktopWidget().GetContentView();
  // The first visit, made by SetUp, gives the number of views that the later ones are measured
  // against. More views on a later visit would mean that pages had been left behind.
  const size_t shown = content->GetChildren().size();
  for (int visit = 2; visit <= 3; ++visit) {
    LeaveSetup();
    // The content view belongs to the desktop and outlives the run, so it can still be asked for
    // its children here.
    EXPECT_TRUE(content->GetChildren().empty());
    Launch([] { RunGraphicalSetup(); });
    ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
    EXPECT_EQ(content->GetChildren().size(), shown) << "visit " << visit;
  }
}

// Each visit is a run of its own: its windows and where the user was end with it, and the next starts clean.
TEST_F(SetupRoad, EachVisitIsARunOfItsOwnAndTheNextStartsClean) {
  // Moves to another tab first. Without that, gPreviousTab would be null anyway and the check on
  // the next run would prove nothing.
  Press(ScanCode::Right);
  ASSERT_NE(CurrentRun().gPreviousTab, nullptr) << "the frame has shown another page before this one";
  LeaveSetup();
  // The run under way now is the test's own, which never had a window.
  EXPECT_EQ(CurrentRun().gAdvancedFrameRoot, nullptr);
  EXPECT_EQ(CurrentRun().gCurrentTab, nullptr);
  Launch([] { RunGraphicalSetup(); });
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_EQ(CurrentRun().gPreviousTab, nullptr);
  EXPECT_EQ(FrameState().gShownPageId, kStartFormId);
}

TEST_F(SetupRoad, TheTabBarMarksTheTabThatThePointerChose) {
  constexpr uint16_t kBootForm = 10015;
  // The start tab carries the mark first, so the test sees it move: on to Boot by the click, and
  // off again by the key.
  ASSERT_TRUE(FindTabButton(kStartFormId)->view->GetHighlighted());
  Click(u"Boot");
  EXPECT_TRUE(FindTabButton(kBootForm)->view->GetHighlighted());
  EXPECT_FALSE(FindTabButton(kStartFormId)->view->GetHighlighted());
  Press(ScanCode::Left);
  EXPECT_FALSE(FindTabButton(kBootForm)->view->GetHighlighted()) << "the keys move the mark on";
}

TEST_F(SetupRoad, ANumberOutOfItsRangeIsRefusedAndThePageComesBackAtItsRow) {
  Click(u"Advanced");
  Click(u"Onboard Devices");
  GuiNode& address = Value(u"SMBus Slave Address", RowElement::EditValue);
  Focus(address);
  // Two backspaces remove the two digits of the field, which shows 1F. The new entry 99 lies
  // outside the question's range.
  Press(u'\b');
  Press(u'\b');
  Type(u"99");
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Invalid Input Range"));
  // Enter closes the message. The page's own loop has to take over again after it, which the Up
  // key at the end puts to the test.
  Press(u'\r');

  EXPECT_FALSE(Shows(u"Invalid Input Range"));
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_EQ(Focused(), address.view.get()) << "the page came back at the row";
  EXPECT_TRUE(Shows(u"1F")) << "the stored value is shown again";
  Press(ScanCode::Up);
  EXPECT_NE(Focused(), address.view.get()) << "the page answers keys again";
}

TEST_F(SetupRoad, TheBoardsReadingsStandBesideTheirSettings) {
  Click(u"Overclocking");
  GuiNode& voltage = Value(u"CPU Core Voltage");
  // The reading is a sibling of the value, so the search starts at the row that holds them both.
  GuiNode& row = *voltage.parent;
  const auto readouts = std::ranges::count_if(row.children, [](const auto& child) {
    return child->descriptor && child->descriptor->kind == ElementKind::ReadOut;
  });
  EXPECT_EQ(readouts, 1);
  const GuiNode* reading = FindNodeById(row, FrameElement::VoltageReadOutValue);
  ASSERT_NE(reading, nullptr);
  ASSERT_NE(reading->view.get(), nullptr);
  // The text may be absent, so it is asserted before it is used. Its number depends on the
  // simulated sensor; only the unit at its end is checked.
  const auto text = reading->descriptor->display.text();
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->ends_with(u"V")) << std::string(text->begin(), text->end());
  EXPECT_TRUE(Shows(*text));
  EXPECT_LE(reading->view->GetBounds().right, voltage.view->GetBounds().left) << "before the value";

  // The monitor beside the page reads one sensor a second.
  Wait(Seconds(12));
  EXPECT_FALSE(Shows(u"N/A")) << "every reading of the monitor was taken";
  CheckAndKeep("read_outs");
  SavePng(PicturePath("read_outs"));
}

// Setup that cannot show what it starts on: it opens on what there is, or ends, and never waits over a blank
// page. No test installs an image provider, so each of them also runs without one.
class SetupStart : public SetupToolsTest {
 protected:
  // gStartPageId is a global that outlives the run, so it is set back here, or later tests would
  // open on a form that does not exist.
  void TearDown() override { gStartPageId = kStartFormId; }
};

TEST_F(SetupStart, WithoutItsStartFormItOpensOnTheFirstTab) {
  fake::InstallBoardForms();
  constexpr uint16_t kNoSuchForm = 0x7FFF;
  // 0x7FFF is 32767, the number that the log line below must name.
  gStartPageId = kNoSuchForm;
  EnterSetup();
  const GuiNode* bar = FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar);
  ASSERT_TRUE(bar && !bar->children.empty());
  EXPECT_EQ(FrameState().gShownPageId, bar->children.front()->descriptor->form_id);
  // The tab, the shown form and the page number are held separately, and the fallback has to set
  // them so that they agree.
  EXPECT_EQ(CurrentRun().gCurrentTab->descriptor->page, gCurrentPageNumber);
  EXPECT_THAT(fake::gLog, testing::HasSubstr("no form 32767"));
  Press(ScanCode::Right);
  EXPECT_NE(FrameState().gShownPageId, bar->children.front()->descriptor->form_id) << "the tabs work as ever";
  LeaveSetup();
}

TEST_F(SetupStart, WithoutFormsTheRunEndsAtOnce) {
  // The driver's own data, and no form of the board.
  fake::gFirmwareFiles[fake::kDriverFile].push_back(
      {efi::SectionType::FreeformSubtypeGuid, fake::ReadGeneratedFile("setup_data.bin")});
  StartDriver();
  // The run ends with Success although it had nothing to show; the log tells the reason.
  Launch([] { EXPECT_EQ(RunGraphicalSetup(), Status::Success); });
  EXPECT_FALSE(IsRunning()) << "the run does not wait over the blank page";
  EXPECT_FALSE(gInSetup);
  EXPECT_FALSE(CurrentRun().gEngineStarted);
  EXPECT_THAT(fake::gLog, testing::HasSubstr("setup has no pages to show"));
}

// A boot from setup lends the pointer to the loader and takes it back; the boot menu also drops the input
// that it did not read.
TEST_F(SetupStart, ABootFromTheMenuLendsThePointerAndTakesItBack) {
  fake::InstallBoardForms();
  WriteVariable({u"Boot0001", efi::kGlobalVariableGuid}, kStoredRuntime,
                fake::OptionBytes(u"Option 1", DevicePath().WithFile(u"1.efi").bytes()));
  WriteStoredOrder(kBootOrderVariable, {1});
  // The lambdas put into gBS capture nothing, so they reach this record through a static. It is
  // cleared because a static keeps its content when the test is repeated in one process.
  static std::vector<std::string_view> lent;
  lent.clear();
  gBS->LoadImage = [](bool, efi::Handle, const efi::DevicePathProtocol*, const void*, size_t,
                      efi::Handle* image) {
    *image = fake::AddDevice(DevicePath().WithFile(u"1.efi"));
    return Status::Success;
  };
  gBS->StartImage = [](efi::Handle, size_t*, char16_t**) {
    // Copies the list while the loader is running. Afterwards it also holds "Resume", and the
    // state during the loader could no longer be told from it.
    lent = fake::gPointer.hand_overs;
    return Status::Success;
  };
  gBS->UnloadImage = [](efi::Handle) { return Status::Success; };
  // The options have to be read from their variables before the menu can list them.
  ASSERT_EQ(EnumerateLoadOptions(), Status::Success);
  EnterSetup();
  Do([] { ShowBootMenuPopup(); });
  ASSERT_TRUE(Shows(u"Option 1"));
  // Entering setup and opening the menu may have recorded hand-overs too; from here on the list
  // holds just those of the boot.
  fake::gPointer.hand_overs.clear();
  Press(u'\r');
  EXPECT_THAT(lent, testing::ElementsAre("Suspend", "Reset")) << "the loader runs without setup's pointer";
  EXPECT_THAT(fake::gPointer.hand_overs, testing::ElementsAre("Suspend", "Reset", "Resume"));
  LeaveSetup();
}

// Another driver's form set, which the Advanced tab lists among the platform's.
class ForeignFormSet : public SetupRoad {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    EnterSetup();
    // Publishes after setup has started, so the form set reaches the engine as a change and not as
    // part of its start.
    Do([this] { Publish(); });
  }

  void Publish() {
    using namespace fake::forms;
    // The operand is the interval in seconds, so the speed is to be read again once a second.
    const Code every_second = Op(efi::IfrOp::Refresh, ByteWriter().U8(1));
    driver_.Publish(
        FormSet(
            kFanSet,
            {VarStore(1, kFanSet, "Fans", kBlockSize),
             Form(1, {OneOf({.id = 1, .prompt = kPrompt}, {Option(kQuiet, 0), Option(kTurbo, 1)}),
                      Numeric({.id = 2, .offset = kSpeedOffset, .prompt = kSpeed}, every_second, 0, 255)})}),
        {{kTitle, u"Fan Tuning"},
         {kPrompt, u"Fan Mode"},
         {kQuiet, u"Quiet"},
         {kTurbo, u"Turbo"},
         {kSpeed, u"Fan Speed"}});
  }

  static constexpr Guid kFanSet = "5A3C1E27-8B4D-4F60-9D21-7E0B6A4C3F18"_guid;
  static constexpr uint16_t kBlockSize = 16;
  static constexpr StringId kTitle = 1, kPrompt = 2, kQuiet = 3, kTurbo = 4, kSpeed = 5;
  // The refresh test writes to this byte of the driver's block, so it must match the offset that
  // the numeric question is given.
  static constexpr uint16_t kSpeedOffset = 1;
  fake::FormDriver driver_{Bytes(kBlockSize)};
};

TEST_F(ForeignFormSet, RemovedWhileOnScreenItGoesAwayAndComesBackWhenPublishedAgain) {
  Click(u"Advanced");
  // Its row is a link like the others.
  const GuiNode* row = FindItem(*CurrentRun().gAdvancedFrameRoot, RowElement::LinkRow, u"Fan Tuning");
  ASSERT_NE(row, nullptr);
  EXPECT_NE(FindNodeById(*row->parent, FrameElement::LinkArrow), nullptr);
  CheckAndKeep("advanced_with_a_drivers_form");
  SavePng(PicturePath("advanced_with_a_drivers_form"));
  Click(u"Fan Tuning");
  ASSERT_TRUE(Shows(u"Fan Mode"));

  // The form set goes away while its own page is shown, so setup has to let go of that page and
  // fall back to the one that linked to it.
  Do([this] { driver_.Withdraw(); });
  EXPECT_FALSE(Shows(u"Fan Mode"));
  EXPECT_FALSE(Shows(u"Fan Tuning")) << "no row leads to it any more";
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_TRUE(Shows(u"Trusted Computing")) << "the page that listed it is shown";
  // Moving the focus down and up shows that the remaining rows still work after the removed one is
  // gone.
  Press(ScanCode::Down);
  Press(ScanCode::Up);
  CheckAndKeep("foreign_form_set_removed");

  // Uses the same GUID and ids as before, so anything kept from the withdrawn set would get in the
  // way here.
  Do([this] { Publish(); });
  Click(u"Fan Tuning");
  EXPECT_TRUE(Shows(u"Fan Mode"));
  EXPECT_TRUE(Shows(u"Quiet"));
}

TEST_F(ForeignFormSet, AQuestionThatRefreshesEverySecondIsReadAgainOnItsPage) {
  Click(u"Advanced");
  Click(u"Fan Tuning");
  // Two values in turn show that reading goes on: a page that read once would show 42 and miss 43.
  for (const uint8_t speed : {42, 43}) {
    // Written straight into the driver's block, past setup, so the new number can reach the screen
    // only by being read again.
    driver_.block[kSpeedOffset] = speed;
    Wait(Seconds(1));
    EXPECT_TRUE(Shows(Format(u"%u", speed))) << "speed " << int{speed};
  }
}

}  // namespace
}  // namespace foyer
