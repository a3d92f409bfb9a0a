// The Advanced frame over the board's real forms: its tabs, and the way between its pages.
#include <gmock/gmock.h>

#include "engine/model/model.h"
#include "engine/state.h"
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

class AdvancedFrame : public testing::Test {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    ASSERT_EQ(ImageMain(gImageHandle, gST), Status::Success);
    ASSERT_EQ(ReloadSetupVariables(), Status::Success);
    BuildAdvancedFrame();
    ASSERT_TRUE(gAdvancedFrameRoot);
  }

  static PageNumber PageOf(uint16_t form) {
    const PageRecord* page = FindSetupPageById(form);
    return page ? page->number : kNoPage;
  }
  static GuiNodeDescriptor& Tab(uint16_t form) { return *FindTabButton(form)->descriptor; }
  static GuiNodeDescriptor* BackButton(GuiNode& page) {
    GuiNode* back = FindNodeById(page, element::kBackButton);
    return back ? back->descriptor.get() : nullptr;
  }
};

TEST_F(AdvancedFrame, HasATabForEachTopFormAndOpensOnMain) {
  std::vector<uint16_t> tabs;
  for (const auto& tab : FindNodeById(*gAdvancedFrameRoot, element::kTabBar)->children)
    tabs.push_back(tab->descriptor->form_id);
  EXPECT_THAT(tabs, ElementsAre(10003, 10004, 10009, 10010, 10013, 10015, 10017, 10018));
  EXPECT_EQ(gDefaultParentPage, PageOf(kRootFormId));

  ASSERT_TRUE(ShowStartPage());
  EXPECT_EQ(gShownPageId, kStartFormId);
  EXPECT_EQ(gCurrentTab, FindPageNodeByFormId(kStartFormId));
  EXPECT_EQ(gCurrentPageNumber, PageOf(kStartFormId));
  EXPECT_EQ(gShownTree, gAdvancedFrameRoot.get());
}

TEST_F(AdvancedFrame, ATopPageHasNoBackButtonAndItsRowsHaveTheirControls) {
  GuiNode* main = FindPageNodeByFormId(kStartFormId);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(BackButton(*main), nullptr);
  const GuiNode* rows = FindRowList(*main);
  ASSERT_NE(rows, nullptr);
  EXPECT_FALSE(rows->children.empty());
  for (const auto& row : rows->children) EXPECT_NE(row->descriptor->control, nullptr);
}

TEST_F(AdvancedFrame, ASubPageIsBuiltWhenOpenedAndItsTabReturnsToIt) {
  constexpr uint16_t kCpuForm = 10037, kAdvancedForm = 10010;
  EXPECT_EQ(FindPageNodeByFormId(kCpuForm), nullptr) << "built only when opened";
  TabButtonHandler(Tab(kAdvancedForm), {});
  OpenAdvancedPage(PageOf(kCpuForm));
  GuiNode* cpu = FindPageNodeByFormId(kCpuForm);
  ASSERT_NE(cpu, nullptr);
  EXPECT_EQ(gCurrentTab, cpu);
  EXPECT_EQ(gShownPageId, kCpuForm);

  TabButtonHandler(Tab(kStartFormId), {});
  EXPECT_EQ(gShownPageId, kStartFormId);
  EXPECT_EQ(gPreviousTab, cpu);
  TabButtonHandler(Tab(kAdvancedForm), {});
  EXPECT_EQ(gShownPageId, kCpuForm) << "the tab went back to its sub-page";

  GuiNodeDescriptor* back = BackButton(*cpu);
  ASSERT_NE(back, nullptr);
  BackButtonHandler(*back, {});
  EXPECT_EQ(gShownPageId, kAdvancedForm);
  EXPECT_EQ(gCurrentPageNumber, PageOf(kAdvancedForm));
}

TEST_F(AdvancedFrame, DefaultFavouritesAreSeededOnceWhileNoneAreStored) {
  SeedDefaultFavorites();
  const std::vector<SetupItemRef> seeded = gFavorites;
  EXPECT_FALSE(seeded.empty());
  for (const SetupItemRef& favorite : seeded) EXPECT_NE(FindSetupPageById(favorite.form_id), nullptr);
  SeedDefaultFavorites();
  EXPECT_EQ(gFavorites, seeded) << "a second entry seeds nothing more";
}

}  // namespace
}  // namespace foyer
