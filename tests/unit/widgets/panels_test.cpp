/*
 * Checks where container panels put their children and how dragging, scrolling and the arrow keys
 * work on them. Panels opens a page and fills a container with numbered buttons, and the tests
 * compare positions worked out from sizes, insets and spacings. Reordering adds a list bound to
 * ids with some items hidden, and reads the new orders from the events the list sends.
 * MergeShownOrder is also tested by itself, without a screen.
 */
#include <numeric>

#include "platform/base/format.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/flow/flow_panel.h"
#include "toolkit/containers/flow/focus_flow_panel.h"
#include "toolkit/containers/flow/reorderable_list.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/list_panel.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/widgets/buttons/option_row_button.h"

namespace foyer {
namespace {

using efi::ScanCode;
using testing::ElementsAre;
using testing::IsEmpty;
using Ids = BoundValue::IdList;

class Panels : public fake::WidgetTest {
 protected:
  Panels() : page_(Add<CPageContainer>(OpenDesktop(), Box(0, 0, 1024, 768))->GetBodyView()) {}

  void AddItems(CWidgetBase* container, int count, int width, int height) {
    // Labels start again at 0 in each call, while items_ keeps growing: a fourth item added by a
    // second call is items_[3] but reads 0.
    for (int i = 0; i < count; ++i) {
      auto* item = Add<COptionRowButton>(container->GetBodyView(), Box(0, 0, width, height));
      items_.push_back(WithText(item, Format(u"%d", i)));
    }
    Settle();
  }
  CView* Item(size_t index) const { return items_[index]->GetView(); }
  // Relative to the parent view, unlike the pointer positions, which are on the screen.
  gfx::Point PlaceOf(size_t index) const { return {Item(index)->GetX(), Item(index)->GetY()}; }

  CView* page_;
  std::vector<COptionRowButton*> items_;
};

TEST_F(Panels, PackedRowsWrapAroundPinnedChildrenAndSetTheHeight) {
  auto* panel = Add<CFocusFlowPanel>(
      page_, Box(0, 0, 330, 0),
      {style::AutoHeight(true), style::LayoutInsetY(4), style::LayoutSpacingX(10), style::LayoutSpacingY(2)});
  AddItems(panel, 3, 100, 30);
  // Two items and two gaps come before it, 2 * (100 + 10) = 220. One row is 4 + 30 + 4 = 38 high.
  EXPECT_EQ(PlaceOf(2), (gfx::Point{220, 4}));
  EXPECT_EQ(panel->GetView()->GetHeight(), 38);

  // The pinned item now covers 50 to 150. Item 0 does not fit to its left and goes to 160; item 1
  // would end at 370, past 330, and wraps to 4 + 30 + 2 = 36.
  Item(2)->SetNoParentRelayout(true);
  Item(2)->SetX(50);
  panel->GetBodyView()->RequestLayout();
  EXPECT_EQ(PlaceOf(0), (gfx::Point{160, 4}));
  EXPECT_EQ(PlaceOf(1), (gfx::Point{0, 36}));
  EXPECT_EQ(panel->GetView()->GetHeight(), 70);

  Item(1)->RemoveFromParent();
  panel->GetBodyView()->GetLayout()->ApplyOrder(panel->GetBodyView());
  EXPECT_EQ(panel->GetView()->GetHeight(), 38);
}

TEST_F(Panels, ManyPackedChildrenEachFindTheirOwnPlace) {
  auto* panel = Add<CFocusFlowPanel>(
      page_, Box(0, 0, 330, 0),
      {style::AutoHeight(true), style::LayoutInsetY(4), style::LayoutSpacingX(10), style::LayoutSpacingY(2)});
  AddItems(panel, 12, 100, 30);
  // Three items fit in a row, so item 8 ends the third one at 4 + 2 * 32 = 68. Four rows give 4 +
  // 4 * 30 + 3 * 2 + 4 = 134.
  EXPECT_EQ(PlaceOf(8), (gfx::Point{220, 68}));
  EXPECT_EQ(PlaceOf(11), (gfx::Point{220, 100}));
  EXPECT_EQ(panel->GetView()->GetHeight(), 134);
}

TEST_F(Panels, GroupLightsUpReportsAndCycles) {
  constexpr gfx::Color kFocus = 0xFF004040;
  constexpr gfx::Color kHover = 0xFF404040;
  auto* panel = Add<CFocusFlowPanel>(
      page_, Box(0, 0, 500, 40),
      {style::Placement(placement::kFromRight), style::BackgroundColor(Look::Focused, kFocus),
       style::BackgroundColor(Look::Hover, kHover)});
  owner_.Own(panel);
  AddItems(panel, 2, 100, 30);
  // Packed from the right: 500 - 10 - 100 = 390, then 390 - 15 - 100 = 275, with the insets and
  // spacing left at their defaults.
  EXPECT_EQ(PlaceOf(1), (gfx::Point{390, 10}));
  EXPECT_EQ(PlaceOf(0), (gfx::Point{275, 10}));

  MoveTo(Item(0));
  EXPECT_EQ(PixelAt({5, 3}), kHover);
  Focus(items_[1]);
  // With the pointer gone, the focus inside the group is what keeps it lit.
  MoveTo({900, 700});
  EXPECT_EQ(PixelAt({5, 3}), kFocus);
  EXPECT_EQ(PixelAt({5, 2}), theme::kScreen);
  Press(ScanCode::Right);
  EXPECT_EQ(Focused(), items_[0]);

  // Drops the earlier events, so that the first one found below is the focus leaving the group.
  owner_.events.clear();
  Focus(Add<COptionRowButton>(page_, Box(0, 100, 50, 30)));
  EXPECT_EQ(PixelAt({5, 3}), theme::kScreen);
  EXPECT_EQ(owner_.Take(WidgetEventCode::FocusWithin).at(0).detail, EventDetail::Left);
}

TEST_F(Panels, FlowItemsSwapWithinTheirRowAndTheFocusFollows) {
  auto* panel =
      Add<CFlowPanel>(page_, Box(100, 100, 340, 200),
                      {style::LayoutInsetX(5), style::LayoutSpacingX(10), style::LayoutSpacingY(10)});
  AddItems(panel, 3, 100, 40);
  Drag(Item(0), {200, 150});
  EXPECT_EQ(PlaceOf(0), (gfx::Point{5, 0}));

  // Far outside the panel, the item goes to the end of its row and the others close up, giving the
  // order 1, 2, 0. The Right key follows this order, so it leads from item 2 to item 0.
  Drag(Item(0), {1000, 700});
  EXPECT_EQ(PlaceOf(0), (gfx::Point{225, 0}));
  EXPECT_EQ(PlaceOf(1), (gfx::Point{5, 0}));
  Focus(items_[2]);
  Press(ScanCode::Right);
  EXPECT_EQ(Focused(), items_[0]);

  AddItems(panel, 1, 100, 40);
  // Alone in the second row, the item has nothing to change places with and returns to its start.
  Drag(Item(3), {400, 170});
  EXPECT_EQ(PlaceOf(3), (gfx::Point{5, 50}));
  EXPECT_EQ(StrayPixels(), kNone);
}

class Reordering : public Panels {
 protected:
  // Twelve items with the ids 100 to 111, of which the first, the fifth and the last are hidden.
  void AddList(int orientation, const gfx::Rect& box) {
    list_ =
        Add<CReorderableList>(page_, box, {style::LayoutOrientation(orientation), style::LayoutSpacing(4)});
    owner_.Own(list_);
    AddItems(list_, 12, 80, 40);
    std::iota(ids_.begin(), ids_.end(), 100);
    // Ids are paired with the children by position, so the twelve items are added first.
    list_->SetData(BoundValue::Ids(ids_));
    for (const size_t hidden : {0u, 4u, 11u}) SetState(items_[hidden], WidgetState::Hidden);
  }

  std::vector<Ids> TakeOrders() {
    std::vector<Ids> orders;
    // Take removes what it returns, so each expectation sees only the drags since the last one.
    for (const WidgetEvent& event : owner_.Take(WidgetEventCode::Activated))
      orders.push_back(*event.value.ids());
    return orders;
  }

  CReorderableList* list_ = nullptr;
  Ids ids_ = Ids(12);
};

TEST_F(Reordering, DraggingLosesAndDoublesNoNumber) {
  AddList(LayoutParameters::kVertical, Box(100, 100, 200, 500));
  Click(Item(2));
  Drag(Item(2), {400, Item(2)->GetAbsoluteY() + 30});
  EXPECT_THAT(TakeOrders(), IsEmpty());

  Drag(Item(6), {400, 0});
  // The hidden 100, 104 and 111 keep their places in the list, and the shown ids fill the others
  // in their new order.
  EXPECT_THAT(TakeOrders(), ElementsAre(Ids{100, 106, 101, 102, 104, 103, 105, 107, 108, 109, 110, 111}));
  EXPECT_EQ(PlaceOf(6), (gfx::Point{0, 0}));

  // In one leap, and after being bound again.
  list_->SetData(BoundValue::Ids(ids_));
  SetPointer(Item(1), PointerButton::Left);
  SetPointer({140, 760}, PointerButton::Left);
  Release();
  Settle();
  // Binding the ids again does not undo the order on screen: 106 still comes first, and 101 now
  // goes behind 110.
  EXPECT_THAT(TakeOrders(), ElementsAre(Ids{100, 106, 102, 103, 104, 105, 107, 108, 109, 110, 101, 111}));
  EXPECT_EQ(StrayPixels(), kNone);

  Press(ScanCode::End);
  EXPECT_EQ(Focused(), items_[1]);
  Press(ScanCode::Up);
  EXPECT_EQ(Focused(), items_[10]);
}

TEST_F(Reordering, ScrolledListDragsAndResets) {
  AddList(LayoutParameters::kHorizontal, Box(100, 100, 300, 40));
  Focus(items_[1]);
  // Nine items are shown, so eight steps lead from the first to the last, item 10, which is
  // scrolled to the list's right edge at 400.
  for (int i = 0; i < 8; ++i) Press(ScanCode::Right);
  EXPECT_EQ(Item(10)->GetBounds().right, 400);
  Drag(Item(10), Item(9));
  EXPECT_THAT(TakeOrders(), ElementsAre(Ids{100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 109, 111}));
  list_->Reset();
  EXPECT_EQ(Item(1)->GetAbsoluteX(), 100);
}

TEST(MergeShownOrder, MovesOnlyWhatWasShown) {
  // The first list is the stored order, the second the shown one. 9 and 8 are not shown and stay
  // put, while the other places take 3, 1, 2.
  EXPECT_EQ(MergeShownOrder(Ids{9, 1, 2, 8, 3}, Ids{3, 1, 2}), (Ids{9, 3, 1, 8, 2}));
  // The repeated 3 and the unknown 7 are dropped, and the 2 that was not shown keeps its place.
  EXPECT_EQ(MergeShownOrder(Ids{1, 2, 3}, Ids{3, 3, 7, 1}), (Ids{3, 2, 1}));
  // An id that is stored twice may also appear twice.
  EXPECT_EQ(MergeShownOrder(Ids{1, 1, 2}, Ids{2, 1, 1}), (Ids{2, 1, 1}));
}

TEST_F(Panels, WideTabBarScrollsAndWraps) {
  auto* bar = Add<CHorizontalListContainer>(page_, Box(100, 100, 250, 30), {style::LayoutSpacing(5)});
  AddItems(bar, 5, 100, 30);
  Focus(items_[0]);
  Press(ScanCode::Left);
  EXPECT_EQ(Focused(), items_[4]);
  // The bar ends at 350 and keeps 5 free at its edge; the first tab likewise returns to 105.
  EXPECT_EQ(Item(4)->GetBounds().right, 345);
  Press(ScanCode::Right);
  EXPECT_EQ(Focused(), items_[0]);
  EXPECT_EQ(Item(0)->GetAbsoluteX(), 105);
}

TEST_F(Panels, ListPanelSlidesInFromItsCornerAgainAndAgain) {
  // Gives the focus somewhere to go when the panel slides out.
  auto* other = Add<COptionRowButton>(page_, Box(0, 0, 50, 30));
  auto* panel = Add<CListPanel>(page_, Box(824, 0, 200, 300),
                                {style::LayoutOrientation(LayoutParameters::kVertical),
                                 style::LayoutStart(30), style::LayoutSpacing(5)});
  AddItems(panel, 2, 200, 30);
  // The second visit shows that closing the panel leaves it ready to open again.
  for (int visit = 0; visit < 2; ++visit) {
    Focus(items_[0]);
    // While the panel is out of sight, its items do not accept the focus.
    EXPECT_NE(Focused(), items_[0]);
    MoveTo({1003, 20});
    EXPECT_FALSE(Shows(u"1"));
    // The panel reacts to the last 20 pixels before the right edge, 1024 - 20 = 1004; one pixel
    // further left does nothing.
    MoveTo({1004, 20});
    // The second item starts at 30 + 30 + 5 = 65.
    EXPECT_EQ(Item(1)->GetBounds(), Box(824, 65, 200, 30));
    Click(Item(0));
    Press(ScanCode::Down);
    EXPECT_EQ(Focused(), items_[1]);
    MoveTo({800, 40});
    EXPECT_FALSE(Shows(u"1"));
    EXPECT_EQ(Focused(), other);
  }
}

}  // namespace
}  // namespace foyer
