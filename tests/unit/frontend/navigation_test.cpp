// The way between the Advanced frame's pages and other drivers' form sets: which row has the focus when the
// user comes back, and what the back rows say.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/forms/control_values.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/values/question_values.h"
#include "frontend/binding/item_rows.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/hii.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"
#include "tests/unit/frontend/tools_test.h"

namespace foyer {
namespace {

using namespace fake::forms;
using efi::ScanCode;

constexpr uint16_t kDriverForm = 1;
constexpr uint16_t kDriverSubForm = 2;
constexpr StringId kSubFormTitle = kDriverSubForm;
constexpr StringId kLinkPrompt = 3;
constexpr StringId kSettingPrompt = 4;
constexpr StringId kSaveExitPrompt = 5;
constexpr uint16_t kSettingQuestion = 1;
constexpr uint16_t kSaveExitQuestion = 2;
// More form sets than the Advanced page shows at once.
constexpr size_t kDriverCount = 8;

class Navigation : public SetupToolsTest {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    for (size_t i = 0; i < kDriverCount; ++i) {
      auto& driver = drivers_[i] = std::make_unique<fake::FormDriver>(Bytes(4));
      driver->Publish(Forms(i), TextsOf(i));
    }
    EnterSetup();
    Click(u"Advanced");
  }
  void TearDown() override {
    // Settings that ask for a reset were changed only to look at the screen.
    gResetPending = false;
    if (IsRunning()) LeaveSetup();
  }

  static std::u16string Title(size_t i) {
    return u"Driver " + std::u16string(1, static_cast<char16_t>(u'A' + i));
  }

  // The prompt of the row whose widget has the focus.
  static std::u16string FocusedPrompt() {
    for (CView* view = Focused(); view; view = view->GetParent()) {
      const GuiNode* node = FindNodeByView(*CurrentRun().gAdvancedFrameRoot, view);
      const ControlRecord* control = node && node->descriptor ? node->descriptor->control : nullptr;
      if (!control) continue;
      if (node->descriptor->kind == ElementKind::RowGroup ||
          node->descriptor->kind == ElementKind::RowTitle) {
        const PageRecord* target = GetPageRecord(control->target_page);
        return target && control->IsLink() ? HiiText(target->hii_handle, target->title)
                                           : HiiText(control->hii_handle, control->prompt);
      }
    }
    return {};
  }

  // The check box of the driver page that is shown, and its working value.
  static GuiNode& SettingBox() {
    GuiNode* box = CurrentRun().gCurrentTab
                       ? FindItem(*CurrentRun().gCurrentTab, RowElement::CheckboxValue, u"Setting")
                       : nullptr;
    Require(box && box->descriptor, "the check box is not shown");
    return *box;
  }
  static uint64_t SettingValue() {
    const auto slice = GetControlStorage(*SettingBox().descriptor->control);
    Require(slice.has_value(), "the check box has no storage");
    return *ReadQuestionNumber(slice->variable, slice->offset, slice->width);
  }

  static GuiNode* FindNodeByView(GuiNode& tree, const CView* view) {
    if (tree.view.get() == view) return &tree;
    for (const auto& child : tree.children) {
      if (GuiNode* found = FindNodeByView(*child, view)) return found;
    }
    return nullptr;
  }

  // A driver's form set as it publishes it, and its texts.
  static Bytes Forms(size_t i) {
    Guid guid = "3F1C0A52-7E94-4B2D-A6C8-15D0E9B3F470"_guid;
    guid.data1 += static_cast<uint32_t>(i);
    return FormSet(
        guid,
        {VarStore(1, guid, "Data", 4), Form(kDriverForm, {Ref(kDriverSubForm, {.prompt = kLinkPrompt})}),
         Form(kDriverSubForm,
              {Checkbox({.id = kSettingQuestion, .prompt = kSettingPrompt}),
               Ref(kDriverForm,
                   {.id = kSaveExitQuestion, .flags = efi::kIfrFlagCallback, .prompt = kSaveExitPrompt})})});
  }
  static std::map<StringId, std::u16string> TextsOf(size_t i) {
    return {{kFormSetTitle, Title(i)},    {kDriverForm, Title(i)},
            {kSubFormTitle, u"Details"},  {kLinkPrompt, u"Details"},
            {kSettingPrompt, u"Setting"}, {kSaveExitPrompt, u"Save Changes and Exit"}};
  }

  std::array<std::unique_ptr<fake::FormDriver>, kDriverCount> drivers_;
};

TEST_F(Navigation, LeavingADriversPageFocusesTheRowThatOpenedItInSight) {
  const std::u16string last = Title(kDriverCount - 1);
  Press(ScanCode::End);
  ASSERT_EQ(FocusedPrompt(), last);
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Details"));
  Press(ScanCode::Escape);
  EXPECT_EQ(FocusedPrompt(), last);
  EXPECT_TRUE(Shows(last));

  // The same from a page below the driver's first one, by its back row.
  Press(ScanCode::Up);
  const std::u16string before_last = Title(kDriverCount - 2);
  ASSERT_EQ(FocusedPrompt(), before_last);
  Press(u'\r');
  Click(u"Details");
  ASSERT_TRUE(Shows(u"Setting"));
  Press(ScanCode::Escape);
  EXPECT_EQ(FocusedPrompt(), u"Details");
  Press(ScanCode::Escape);
  EXPECT_EQ(FocusedPrompt(), before_last);
  EXPECT_TRUE(Shows(before_last));
  CheckAndKeep("navigation_back_to_driver_row");
}

// A driver that publishes its forms anew, in place or as a new package list, while the user is on them.
TEST_F(Navigation, BackRowsKeepTheirTitlesWhenADriverPublishesItsFormsAgain) {
  Click(u"Driver A");
  ASSERT_TRUE(Shows(u"Advanced"));
  Click(u"Details");
  ASSERT_TRUE(Shows(u"Advanced\\Driver A"));

  drivers_[0]->Replace(Forms(0));
  Settle();
  EXPECT_TRUE(Shows(u"Advanced\\Driver A"));
  Press(ScanCode::Escape);
  EXPECT_TRUE(Shows(u"Advanced"));
  EXPECT_TRUE(Shows(u"Details"));

  drivers_[0]->Withdraw();
  Settle();
  drivers_[0]->Publish(Forms(0), TextsOf(0));
  Settle();
  // It comes back last in the list of form sets.
  Press(ScanCode::End);
  ASSERT_TRUE(Shows(u"Driver A"));
  Click(u"Driver A");
  EXPECT_TRUE(Shows(u"Details"));
  EXPECT_TRUE(Shows(u"Advanced")) << "the form set's first page has its back row again";
  Click(u"Details");
  EXPECT_TRUE(Shows(u"Advanced\\Driver A"));
  CheckAndKeep("navigation_back_rows_after_publishing_again");
}

// A driver that names its form set anew and publishes the same forms again is listed under its new name.
TEST_F(Navigation, TheListOfFormSetsShowsTheNameThatADriverGaveItsFormsBeforePublishingThemAgain) {
  ASSERT_TRUE(Shows(Title(0)));
  fake::gPackageLists[drivers_[0]->hii_handle].languages.front().texts[kFormSetTitle] = u"Driver Z";
  drivers_[0]->Replace(Forms(0));
  Settle();
  EXPECT_TRUE(Shows(u"Driver Z"));
  EXPECT_FALSE(Shows(Title(0)));
}

// A driver asks the browser to save and exit, or to exit without saving, when the user leaves its forms. The
// browser that it asks is the one that shows its form set: the form set is left for the page that lists it,
// saved or not, and setup goes on with every other change.
TEST_F(Navigation, ADriversRequestToExitLeavesItsFormSet) {
  const std::pair<efi::BrowserActionRequest, uint8_t> cases[] = {{efi::BrowserActionRequest::Submit, 1},
                                                                 {efi::BrowserActionRequest::Exit, 0}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const efi::BrowserActionRequest request = cases[i].first;
    const uint8_t kept = cases[i].second;
    fake::FormDriver& driver = *drivers_[i];
    driver.on_callback = [request](const auto& call, auto&, efi::BrowserActionRequest& asked) {
      if (call.question == kSaveExitQuestion && call.action == efi::BrowserAction::Changing) asked = request;
      return Status::Success;
    };
    Click(Title(i).c_str());
    Click(u"Details");
    Focus(SettingBox());
    Press(u'\r');
    ASSERT_EQ(SettingValue(), 1u);
    Click(u"Save Changes and Exit");
    EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get()) << "no confirmation of leaving setup";
    EXPECT_EQ(FocusedPrompt(), Title(i));
    EXPECT_EQ(driver.block[0], kept);
    Click(Title(i).c_str());
    Click(u"Details");
    EXPECT_EQ(SettingValue(), kept);
    Press(ScanCode::Escape);
    Press(ScanCode::Escape);
  }
  CheckAndKeep("navigation_after_a_driver_left_its_forms");
}

TEST_F(Navigation, ChoosingFromADropDownByThePointerLeavesNothingBehind) {
  Click(u"CPU Configuration");
  const std::optional<fake::VisibleText> value = FindText(u"All");
  ASSERT_TRUE(value.has_value());
  Click(value->rect);
  const std::vector<fake::VisibleText> texts = Texts();
  // The list stands over the page: its last entry is the topmost "6".
  const auto six =
      std::ranges::find_if(texts.rbegin(), texts.rend(), [](const auto& t) { return t.text == u"6"; });
  ASSERT_NE(six, texts.rend());
  Click(six->rect);
  EXPECT_TRUE(Shows(u"6"));
  MoveTo(gfx::Point{1000, 740});
  CheckAndKeep("navigation_after_a_drop_down");
}

}  // namespace
}  // namespace foyer
