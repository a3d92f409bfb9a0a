// The My Favorite page and the favourites tab, over the board's real forms, used through setup's own loop.
#include "frontend/tools/favorites_page.h"
#include "engine/forms/control_values.h"
#include "engine/model/model.h"
#include "engine/values/question_values.h"
#include "frontend/binding/item_rows.h"
#include "frontend/board_specific/working_variable.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/run/page_set_start.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/upcalls.h"
#include "tests/support/board_forms.h"
#include "tests/support/forms/form_driver.h"
#include "tests/unit/frontend/tools_test.h"
#include "toolkit/containers/page_container.h"

namespace foyer {
namespace {

using efi::ScanCode;

constexpr uint16_t kBootConfigurationForm = 10089;
constexpr std::u16string_view kNumLock = u"Bootup NumLock State";

class Favorites : public SetupToolsTest {
 protected:
  void SetUp() override { fake::InstallBoardForms(); }

  static GuiNode& Root() { return *FavoritesPage().gMyFavoriteRoot; }
  static CView* ViewOf(FavoritesElement element_id) { return FindNodeById(Root(), element_id)->view.get(); }
  static GuiNode* Favorite(std::u16string_view prompt) {
    return FindItem(Root(), FavoritesElement::FavoriteItem, prompt);
  }
  static std::optional<uint8_t> Cleared() { return ReadVariableByte(kFavoritesClearedVariable, 0); }

  static uint64_t Value(const ControlRecord& control) {
    const std::optional<QuestionSlice> slice = GetControlStorage(control);
    Require(slice.has_value(), "the control has no storage");
    return *ReadQuestionNumber(slice->variable, slice->offset, slice->width);
  }

  void OpenMyFavorite() {
    Press(ScanCode::F3);
    ASSERT_EQ(gShownTree, FavoritesPage().gMyFavoriteRoot.get());
  }
};

TEST_F(Favorites, TheTreeMapOpensOnMainAndExpandsAndCollapsesWholePages) {
  EnterSetup();
  OpenMyFavorite();
  EXPECT_TRUE(Shows(u"System Date"));
  EXPECT_TRUE(Shows(u"Setup Tree Map"));
  EXPECT_EQ(StrayPixels(), kNone);

  Click(u"Boot");
  EXPECT_TRUE(Shows(u"Boot Configuration"));
  EXPECT_FALSE(Shows(u"System Date")) << "one page's tree at a time";
  EXPECT_FALSE(Shows(kNumLock));
  Click(ViewOf(FavoritesElement::ExpandAllButton));
  EXPECT_TRUE(Shows(kNumLock));
  EXPECT_TRUE(Shows(u"collapse all"));
  EXPECT_TRUE(FavoritesPage().gTreeExpanded);
  CheckAndKeep("my_favorite_page");
  Click(ViewOf(FavoritesElement::ExpandAllButton));
  EXPECT_FALSE(Shows(kNumLock));
  EXPECT_TRUE(Shows(u"expand all"));

  Press(ScanCode::Escape);
  EXPECT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  Press(ScanCode::F3);
  EXPECT_EQ(gShownTree, FavoritesPage().gMyFavoriteRoot.get());
  Press(ScanCode::F3);
  EXPECT_EQ(gShownTree, FavoritesPage().gMyFavoriteRoot.get()) << "F3 acts only on the Advanced frame";
}

TEST_F(Favorites, AnItemIsAddedOnceStoredOpenedEditedOnTheTabAndRemoved) {
  EnterSetup();
  OpenMyFavorite();
  Click(u"Delete All");
  EXPECT_TRUE(gFavorites.empty());
  EXPECT_EQ(Cleared(), 1);

  Click(u"Boot");
  Click(ViewOf(FavoritesElement::ExpandAllButton));
  GuiNode* item = FindItem(Root(), FavoritesElement::TreeItem, kNumLock);
  ASSERT_NE(item, nullptr);
  Focus(*item);
  EXPECT_TRUE(Shows(u"Switch Num Lock on at every start.")) << "the help follows the focus";
  EXPECT_TRUE(gFavorites.empty()) << "the focus alone adds nothing";
  Press(u'\r');
  Press(u'\r');
  const ControlRecord& control = *item->descriptor->second_control;
  ASSERT_EQ(gFavorites.size(), 1U) << "added once";
  EXPECT_EQ(gFavorites[0], (SetupItemRef{control.key, control.second_key, kBootConfigurationForm}));
  ASSERT_NE(Favorite(kNumLock), nullptr);
  EXPECT_EQ(Cleared(), 0);
  EXPECT_EQ(StrayPixels(), kNone);

  SaveFavourites();
  EXPECT_EQ(*ReadVariable(kMyFavVariable), SerializeFavorites(gFavorites));
  EXPECT_EQ(ReadVariable(kMyFavVariable)->size(), kSetupItemRefSize);

  Focus(*Favorite(kNumLock));
  Press(ScanCode::F4);
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  EXPECT_EQ(FrameState().gShownPageId, kBootConfigurationForm);
  GuiNode* row = FindItem(*FindPageNodeByFormId(kBootConfigurationForm), RowElement::CheckboxValue, kNumLock);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(Focused(), row->view.get()) << "the favourite's own row has the focus";
  GuiNode& favorites_tab = *FindTabButton(kFavoritesFormId);
  OpenFavoritesTab(*favorites_tab.descriptor, {});
  EXPECT_EQ(FindNodeById(*CurrentRun().gAdvancedFrameRoot, FrameElement::TabBar)->view->GetFocusScope(),
            favorites_tab.view.get())
      << "the tab bar marks the tab opened without the focus";

  Click(u"My Favorites");
  EXPECT_EQ(FrameState().gShownPageId, kFavoritesFormId);
  GuiNode* tab_row = FindItem(*FindPageNodeByFormId(kFavoritesFormId), RowElement::CheckboxValue, kNumLock);
  ASSERT_NE(tab_row, nullptr);
  const uint64_t before = Value(control);
  Focus(*tab_row);
  Press(u'\r');
  EXPECT_EQ(Value(control), before ^ 1) << "changed from the favourites tab";
  CheckAndKeep("favorites_tab");

  Press(ScanCode::F3);
  ASSERT_EQ(gShownTree, FavoritesPage().gMyFavoriteRoot.get());
  Focus(*Favorite(kNumLock));
  Press(ScanCode::Delete);
  EXPECT_TRUE(gFavorites.empty());
  EXPECT_EQ(Favorite(kNumLock), nullptr);
  EXPECT_FALSE(Shows(kNumLock));
}

TEST_F(Favorites, DeleteAllEmptiesTheListAndRecoverDefaultBringsTheBoardsBack) {
  EnterSetup();
  const std::vector<SetupItemRef> defaults = gFavorites;
  ASSERT_GE(defaults.size(), 3U) << "the board's defaults were seeded";
  OpenMyFavorite();
  GuiNode& list = *FindNodeById(Root(), FavoritesElement::FavoritesList);
  CView* first = list.children[0]->view.get();
  Focus(*list.children[1]);
  Press(ScanCode::Delete);
  EXPECT_EQ(gFavorites.size(), defaults.size() - 1);
  EXPECT_EQ(Focused(), first) << "the focus goes to the favourite above";

  Click(u"Delete All");
  EXPECT_TRUE(gFavorites.empty());
  EXPECT_TRUE(list.children.empty());
  EXPECT_EQ(Cleared(), 1);
  EXPECT_FALSE(Shows(u"Boot Logo Display"));

  Click(u"Recover Default");
  EXPECT_EQ(gFavorites, defaults);
  EXPECT_EQ(Cleared(), 0);
  EXPECT_EQ(list.children.size(), defaults.size());
  EXPECT_TRUE(Shows(u"Boot Logo Display"));
  EXPECT_EQ(StrayPixels(), kNone);
}

TEST_F(Favorites, StoredFavouritesComeBackAndADamagedStoreIsKeptUntilEdited) {
  // The keys of two of the board's controls, before the driver starts for real.
  fake::StartEngine();
  std::optional<SetupItemRef> fast, num_lock;
  for (ControlRecord* control : FindSetupPageById(kBootConfigurationForm)->controls) {
    const std::u16string prompt = HiiText(control->hii_handle, control->prompt);
    if (prompt == u"Fast Boot") fast = SetupItemOf(*control);
    if (prompt == kNumLock) num_lock = SetupItemOf(*control);
  }
  ASSERT_TRUE(fast && num_lock);
  Bytes stored = SerializeFavorites(std::vector{*num_lock, *fast});
  stored.push_back(0x5A);  // half a record
  ASSERT_EQ(WriteVariable(kMyFavVariable, kStoredRuntime, stored), Status::Success);

  EnterSetup();
  EXPECT_THAT(fake::gLog, testing::HasSubstr("MyFav holds 13 bytes"));
  ASSERT_EQ(gFavorites.size(), 2U);
  OpenMyFavorite();
  EXPECT_TRUE(Shows(kNumLock));
  EXPECT_TRUE(Shows(u"Fast Boot"));
  EXPECT_LT(FindText(kNumLock)->rect.top, FindText(u"Fast Boot")->rect.top) << "in the stored order";
  SaveFavourites();
  EXPECT_EQ(*ReadVariable(kMyFavVariable), stored) << "nothing is lost while the list is unchanged";

  Focus(*Favorite(u"Fast Boot"));
  Press(ScanCode::Delete);
  SaveFavourites();
  EXPECT_EQ(*ReadVariable(kMyFavVariable), SerializeFavorites(std::vector{*num_lock}));

  // The next run of setup in this boot builds the page again, from the list in memory.
  Press(ScanCode::Escape);
  LeaveSetup();
  Launch([] { RunGraphicalSetup(); });
  ASSERT_EQ(gShownTree, CurrentRun().gAdvancedFrameRoot.get());
  OpenMyFavorite();
  EXPECT_TRUE(Shows(kNumLock));
  EXPECT_FALSE(Shows(u"Fast Boot"));
}

TEST(FavoritesStore, ReadsWholeRecordsUpToTheCapacity) {
  struct Case {
    const char* what;
    size_t size;
    size_t records;
    bool complete;
  };
  const Case cases[] = {
      {"empty", 0, 0, true},
      {"five records", 30, 5, true},
      {"a record and a half", 9, 1, false},
      {"more than the list holds", (kFavoriteCapacity + 3) * kSetupItemRefSize, kFavoriteCapacity, false},
  };
  for (const Case& test : cases) {
    Bytes stored(test.size);
    for (size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<uint8_t>(i);
    const StoredFavorites parsed = ParseFavorites(stored);
    EXPECT_EQ(parsed.items.size(), test.records) << test.what;
    EXPECT_EQ(parsed.complete, test.complete) << test.what;
    if (test.records > 0) EXPECT_EQ(parsed.items[0], (SetupItemRef{0x0100, 0x0302, 0x0504})) << test.what;
  }
}

TEST(FavoritesTree, FormsThatLinkToEachOtherGiveAFiniteTree) {
  fake::InstallBoardForms();
  fake::StartEngine();
  PageRecord& advanced = *FindSetupPageById(10010);
  PageRecord& cpu = *FindSetupPageById(10037);
  // The processor's page gets a link back to the page that links to it.
  ControlRecord& back = *cpu.controls.front();
  back.type = ControlType::Ref;
  back.target_page = advanced.number;

  BuildMyFavoritePage();
  BuildFavTreePage(advanced.number);
  GuiNode* tree = FindTreePageByFormId(10010);
  ASSERT_NE(tree, nullptr);
  GuiNode* link = FindItem(*tree, FavoritesElement::TreeLinkItem, u"CPU Configuration");
  ASSERT_NE(link, nullptr);
  ASSERT_FALSE(link->children.empty()) << "the link lists its page's items";
  GuiNode* loop = FindItem(*link, FavoritesElement::TreeLinkItem, HiiText(back.hii_handle, back.prompt));
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->children.empty()) << "a link back up is listed but not followed";
}

// The board's "Setup Animation" row: its byte is 0 while the pages slide.
TEST_F(Favorites, TabsSlideInOnlyWhileSetupsAnimationIsOn) {
  constexpr uint16_t kAdvancedForm = 10010, kChipsetForm = 10009;
  constexpr size_t kAnimationOffset = setup_layout::kPageAnimation.offset;
  EnterSetup();
  const auto slides = [](uint16_t form) {
    bool sliding = false;
    Do([&] {
      GuiNodeDescriptor& tab = *FindTabButton(form)->descriptor;
      tab.vendor.handler(tab, {});
      const GuiNode* page = CurrentRun().gCurrentTab;
      const auto* container = page && page->widget() ? static_cast<CPageContainer*>(page->widget()) : nullptr;
      sliding = container && container->IsInTransition();
    });
    return sliding;
  };
  uint8_t* animation = FindWorkingByte(kSetupVariable, kAnimationOffset);
  ASSERT_NE(animation, nullptr);
  ASSERT_EQ(*animation, 0);
  EXPECT_TRUE(slides(kAdvancedForm));
  EXPECT_TRUE(slides(kFavoritesFormId));
  *animation = 1;
  EXPECT_FALSE(slides(kChipsetForm));
  EXPECT_FALSE(slides(kFavoritesFormId));
  EXPECT_EQ(FrameState().gShownPageId, kFavoritesFormId);
}

}  // namespace
}  // namespace foyer
