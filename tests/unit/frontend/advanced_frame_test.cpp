// The Advanced frame over the board's real forms: its tabs, and the way between its pages.
#include <gmock/gmock.h>

#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "frontend/binding/item_rows.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/setup_state.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"

namespace foyer {
namespace {

using testing::ElementsAre;

// Starts the engine on the board's forms and builds the frame from the result. The order matters:
// the forms must be installed before ImageMain runs, and the frame is built last, from the
// engine's pages. When a fatal assertion fails in SetUp, the test body is not run, so tests may
// use the root without a check.
class AdvancedFrame : public testing::Test {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    ASSERT_EQ(ReloadSetupVariables(), Status::Success);
    BuildAdvancedFrame();
    ASSERT_TRUE(CurrentRun().gAdvancedFrameRoot);
  }

  // Translates between two numberings: nodes and tabs are found by form id, while the engine's
  // page variables and OpenAdvancedPage use page numbers.
  static PageNumber PageOf(uint16_t form) {
    const PageRecord* page = FindSetupPageById(form);
    return page ? page->number : kNoPage;
  }
  // The form must have a tab, because the result of the search is dereferenced unchecked.
  static GuiNodeDescriptor& Tab(uint16_t form) { return *FindTabButton(form)->descriptor; }
  // Null means that the page has no back button, which is the expected answer for a top page.
  static GuiNodeDescriptor* BackButton(GuiNode& page) {
    GuiNode* back = FindNodeById(page, FrameElement::BackButton);
    return back ? back->descriptor.get() : nullptr;
  }
};

TEST_F(AdvancedFrame, HasATabForEachTopFormAndOpensOnMain) {
  std::vector<uint16_t> tabs;
  for (const auto& tab : FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)->children)
    tabs.push_back(tab->descriptor->form_id);
  // The order counts as well as the set. The root form itself has no tab; it serves as the default
  // parent page instead.
  EXPECT_THAT(tabs, ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));
  EXPECT_EQ(gDefaultParentPage, PageOf(kRootFormId));

  ASSERT_TRUE(ShowStartPage());
  // The shown page is recorded in several places, as a form id, a node, a page number and a tree,
  // and showing a page has to bring all of them into step.
  EXPECT_EQ(FrameState().gShownPageId, kStartFormId);
  EXPECT_EQ(CurrentRun().gCurrentTab, FindPageNodeByFormId(kStartFormId));
  EXPECT_EQ(gCurrentPageNumber, PageOf(kStartFormId));
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
}

TEST_F(AdvancedFrame, ATopPageHasNoBackButtonAndItsRowsHaveTheirControls) {
  // The start page is looked up without being shown first, so the pages behind the tabs exist as
  // soon as the frame is built, unlike sub-pages.
  GuiNode* main = FindPageNodeByFormId(kStartFormId);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(BackButton(*main), nullptr);
  const GuiNode* rows = FindRowList(*main);
  ASSERT_NE(rows, nullptr);
  // Without this check an empty list would let the loop below pass without testing a row.
  EXPECT_FALSE(rows->children.empty());
  for (const auto& row : rows->children) EXPECT_NE(row->descriptor->control, nullptr);
}

TEST_F(AdvancedFrame, ASubPageIsBuiltWhenOpenedAndItsTabReturnsToIt) {
  constexpr uint16_t kCpuForm = 10037, kAdvancedForm = 10010;
  EXPECT_EQ(FindPageNodeByFormId(kCpuForm), nullptr) << "built only when opened";
  // The sub-page is opened from the tab it belongs to, so that this tab has something to return to
  // later.
  TabButtonHandler(Tab(kAdvancedForm), {});
  OpenAdvancedPage(PageOf(kCpuForm));
  GuiNode* cpu = FindPageNodeByFormId(kCpuForm);
  ASSERT_NE(cpu, nullptr);
  EXPECT_EQ(CurrentRun().gCurrentTab, cpu);
  EXPECT_EQ(FrameState().gShownPageId, kCpuForm);

  // Leaving for another tab keeps the sub-page's node alive; the same pointer is compared and used
  // again below.
  TabButtonHandler(Tab(kStartFormId), {});
  EXPECT_EQ(FrameState().gShownPageId, kStartFormId);
  EXPECT_EQ(CurrentRun().gPreviousTab, cpu);
  TabButtonHandler(Tab(kAdvancedForm), {});
  EXPECT_EQ(FrameState().gShownPageId, kCpuForm) << "the tab went back to its sub-page";

  // Back leads to the parent page, Advanced, and not to Main, although Main was shown in between.
  GuiNodeDescriptor* back = BackButton(*cpu);
  ASSERT_NE(back, nullptr);
  BackButtonHandler(*back, {});
  EXPECT_EQ(FrameState().gShownPageId, kAdvancedForm);
  EXPECT_EQ(gCurrentPageNumber, PageOf(kAdvancedForm));
}

// By the root form's link to it, or by its own title when no link names it.
TEST_F(AdvancedFrame, EachTabIsNamedByItsPagesTitle) {
  constexpr uint16_t kMonitorForm = 10013;
  PageRecord* root = FindSetupPageById(kRootFormId);
  ASSERT_NE(root, nullptr);
  // Cutting the root's links to this form leaves its page in place but without a link to name its
  // tab. The list may hold null entries, hence the first test.
  for (ControlRecord* control : root->controls) {
    if (control && control->IsLink() && control->target_page == PageOf(kMonitorForm))
      control->target_page = kNoPage;
  }
  // The tabs made in SetUp still come from the old links, so the frame is built again. The texts
  // are filled in by a separate step, which has to follow.
  BuildAdvancedFrame();
  UpdateNodeDisplayTexts(*CurrentRun().gAdvancedFrameRoot);
  for (const auto& tab : FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)->children) {
    const PageRecord* page = GetPageRecord(tab->descriptor->page);
    ASSERT_NE(page, nullptr);
    const std::u16string* shown = tab->descriptor->display.text();
    // The text is looked at only after the null check, and the form id tells which tab lacks one.
    ASSERT_NE(shown, nullptr) << "form " << tab->descriptor->form_id;
    EXPECT_EQ(*shown, HiiText(page->hii_handle, page->title));
  }
  // Proves that this tab really went the other way: it has no link control, yet the loop found it
  // named by its page's title.
  EXPECT_EQ(FindTabButton(kMonitorForm)->descriptor->control, nullptr);
}

// The help line follows every row that shows something, the replicas of a template control among them;
// checks and rules, which show nothing, make no widget.
TEST_F(AdvancedFrame, RowsThatShowSomethingFollowTheHelpLineAndChecksMakeNoWidget) {
  constexpr uint16_t kOverclockingForm = 10009;
  size_t replicas = 0, checks = 0;
  for (const uint16_t form : {kStartFormId, kOverclockingForm}) {
    GuiNode* page = FindPageNodeByFormId(form);
    ASSERT_NE(page, nullptr);
    for (const auto& row : FindRowList(*page)->children) {
      const GuiNodeDescriptor& group = *row->descriptor;
      // Rows of another kind, and groups without a control, have nothing to compare and are not
      // counted.
      if (group.kind != ElementKind::RowGroup || !group.control) continue;
      if (group.replica) ++replicas;
      const ControlType type = group.control->type;
      if (type == ControlType::InconsistentIf || type == ControlType::NoSubmitIf) {
        ++checks;
        EXPECT_EQ(row->widget_type, WidgetType::None);
        EXPECT_TRUE(row->children.empty());
        EXPECT_FALSE(group.group_handler);
      } else {
        EXPECT_TRUE(group.group_handler) << "prompt " << group.control->prompt;
      }
    }
  }
  // The two counts keep the loop honest: if no replica or no check turned up on these pages, its
  // expectations would pass without having been tried.
  EXPECT_GT(replicas, 0U) << "the language row of Main is a replica";
  EXPECT_GT(checks, 0U) << "the core ratio of Overclocking has a check";
}

TEST_F(AdvancedFrame, DefaultFavouritesAreSeededOnceWhileNoneAreStored) {
  SeedDefaultFavorites();
  // A copy, not a reference, since the second call could change the list it is compared with.
  const std::vector<SetupItemRef> seeded = gFavorites;
  EXPECT_FALSE(seeded.empty());
  // Each seeded entry has to name a form that exists on this board.
  for (const SetupItemRef& favorite : seeded) EXPECT_NE(FindSetupPageById(favorite.form_id), nullptr);
  SeedDefaultFavorites();
  EXPECT_EQ(gFavorites, seeded) << "a second entry seeds nothing more";
}

}  // namespace
}  // namespace foyer
