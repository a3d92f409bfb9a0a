/*
 * Tests the view tree without a desktop: ownership, alignment, layouts, deferred updates, hit
 * tests, focus and events. Each test builds its views under root_ and reads bounds that count from
 * the root, not from the parent. AddRow announces its row to the layout through NotifyChildAdded,
 * while plain boxes are not announced. Change subscribers are called at a flush, not at the change
 * itself.
 */
#include "tests/unit/views/probe.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/views/tree_layout.h"

namespace foyer {
namespace {

using gfx::Rect;
using testing::ElementsAre;

class Tree : public testing::Test {
 protected:
  CView* AddRow(int height) {
    CView* row = AddBox(root_.get(), {0, 0, 50, height});
    root_->NotifyChildAdded(row);
    return row;
  }

  std::vector<int> Tops() const {
    std::vector<int> tops;
    for (const auto& child : root_->GetChildren()) tops.push_back(child->GetY());
    return tops;
  }

  const RefPtr<CView> root_ = MakeRef<CView>();
};

TEST_F(Tree, RemovingAViewDestroysItsSubtreeAndEveryMentionOfIt) {
  CView* page = AddBox(root_.get(), {});
  const WeakPtr<Probe> widget = MakeWidget<Probe>(page, "a");
  const RefPtr<CView> kept = AddBox(page, {});
  root_->SetFocusScope(widget->GetView());
  GetKeyNavigator().FocusFirst();

  // The view is a child of page and not of the root, so this call changes nothing.
  root_->RemoveChild(kept.get());
  EXPECT_EQ(kept->GetParent(), page);
  // The probe goes with the page, since a weak pointer does not hold it; kept has a reference of
  // its own and merely loses its parent.
  root_->RemoveChild(page);
  EXPECT_FALSE(widget);
  EXPECT_EQ(kept->GetParent(), nullptr);
  EXPECT_EQ(root_->GetFocusScope(), nullptr);
  EXPECT_EQ(GetKeyNavigator().GetFocusedView(), nullptr);
  EXPECT_EQ(GetKeyNavigator().GetFocusTarget(FocusTarget::First), nullptr);
}

TEST_F(Tree, AlignsSizesAndScrollsIntoView) {
  CView* frame = AddBox(root_.get(), {100, 50, 300, 150});
  CView* child = AddBox(frame, {0, 0, 41, 20});
  child->SetMarginY(5);
  child->SetHAlign(Alignment::Center);
  child->SetVAlign(Alignment::End);
  // The frame is 200 wide: (200 - 41) / 2 is 79, rounded down, and 100 + 79 is 179. The bottom is
  // 150 less the margin of 5.
  EXPECT_EQ(child->GetBounds(), (Rect{179, 125, 220, 145}));
  frame->SetSize(100, 60);
  EXPECT_EQ(child->GetBounds(), (Rect{129, 85, 170, 105}));

  root_->SetAutoSize(true);
  root_->SetInsetRight(7);
  AddBox(root_.get(), {0, 0, 900, 900})->SetVisible(false);
  frame->SetX(110);
  // The frame now ends at 210, and the inset of 7 makes 217. The hidden view of 900 does not
  // count.
  EXPECT_EQ(root_->GetBounds(), (Rect{0, 0, 217, 110}));

  frame->SetClipChildren(true);
  CView* wanderer = AddBox(frame, {-8, 70, 12, 90});
  wanderer->ScrollIntoView();
  // It moves no further than needed: from 102 to the frame's left edge at 110, and from a bottom
  // of 140 up to 110.
  EXPECT_EQ(wanderer->GetBounds(), (Rect{110, 90, 130, 110}));
}

TEST_F(Tree, AViewAndAChildThatGrowEachOtherComeToRest) {
  CView* child = AddBox(root_.get(), {0, 0, 10, 10});
  root_->SetAutoWidth(true);
  root_->SetInsetLeft(5);
  // The child moves right as the root widens, which could widen the root again without end; a
  // width under 200 shows that this stops.
  child->SetHAlign(Alignment::End);
  child->SetWidth(20);
  EXPECT_LT(root_->GetWidth(), 200);
}

TEST_F(Tree, AListClosesGapsAndRestoresItsOrder) {
  const auto layout = MakeRef<CListLayout>();
  layout->SetStart(10);
  layout->SetSpacing(5);
  CView* title = AddBox(root_.get(), {0, 0, 50, 1});
  title->SetNoParentRelayout(true);
  root_->SetAutoHeight(true);
  root_->SetLayout(layout);
  CView* first = AddRow(20);
  CView* second = AddRow(30);
  CView* third = AddRow(40);
  // Rows begin at the start of 10: 10 + 20 + 5 is 35, and 35 + 30 + 5 is 70. The title was not
  // announced and stays at 0.
  EXPECT_THAT(Tops(), ElementsAre(0, 10, 35, 70));

  second->SetVisible(false);
  EXPECT_THAT(Tops(), ElementsAre(0, 10, 35, 35));
  third->SetVisible(false);
  // 10 + 20, with no spacing after the last visible row.
  EXPECT_EQ(root_->GetHeight(), 30);

  third->SetVisible(true);
  first->BringToFront();
  // Keeps the view alive once its parent lets go of it.
  const RefPtr<CView> taken_out = second;
  second->RemoveFromParent();
  layout->ApplyOrder(root_.get());
  EXPECT_THAT(root_->GetChildren(), ElementsAre(title, first, third));
  EXPECT_THAT(Tops(), ElementsAre(0, 10, 35));

  // A child announced again comes last, once, and one that moves to another parent leaves this order.
  second->SetVisible(true);
  root_->AddChild(second);
  root_->NotifyChildAdded(second);
  const auto other = MakeRef<CView>();
  other->SetLayout(MakeRef<CListLayout>());
  other->AddChild(first);
  other->NotifyChildAdded(first);
  layout->ApplyOrder(root_.get());
  EXPECT_THAT(root_->GetChildren(), ElementsAre(title, third, second));
  EXPECT_THAT(Tops(), ElementsAre(0, 10, 55));
  EXPECT_THAT(other->GetLayout()->GetOrder(other.get()), ElementsAre(first));
}

TEST_F(Tree, ATreeLayoutIndentsAndMeasures) {
  const auto layout = MakeRef<CTreeLayout>();
  layout->SetLeft(8);
  layout->SetTop(4);
  layout->SetSpacing(2);
  root_->SetLayout(layout);
  EXPECT_EQ(layout->GetContentHeight(), 0);
  AddRow(30);
  EXPECT_EQ(AddRow(20)->GetBounds().origin(), (gfx::Point{28, 36}));
  // The rows end at 4 + 30 + 2 + 20, which is 56, and 4 more are kept below them. The empty layout
  // above measures 0, without its top.
  EXPECT_EQ(layout->GetContentHeight(), 60);
}

TEST_F(Tree, LayoutNeverEntersItselfAndABatchLaysOutOnce) {
  struct Counted : CListLayout {
    void LayoutChildren(CView* view) override {
      // The flag stays set while a pass runs, so a pass begun inside another would find it true.
      EXPECT_FALSE(std::exchange(inside, true));
      ++passes;
      CListLayout::LayoutChildren(view);
      inside = false;
    }
    int passes = 0;
    bool inside = false;
  };
  const auto layout = MakeRef<Counted>();
  root_->SetAutoHeight(true);
  root_->SetLayout(layout);
  {
    // The batch ends with this block, and the passes are read after that, when the rows have been
    // laid out.
    const LayoutBatch batch(root_.get());
    for (int row = 0; row < 5000; ++row) AddRow(10);
  }
  EXPECT_LE(std::exchange(layout->passes, 0), 4);
  root_->GetFirstChild()->SetHeight(11);
  EXPECT_LE(layout->passes, 4);
  EXPECT_EQ(root_->GetHeight(), 50001);
}

TEST_F(Tree, SubscribersHearOfTheirChangesOncePerFlush) {
  int updates = 0;
  auto node = std::make_unique<CDeferredUpdateNode>([&] { ++updates; });
  CView* view = AddBox(root_.get(), {});
  view->AddChangeSubscriber(*node, ViewChange::X);
  const auto flush = [&] {
    GetDeferredUpdateList().Flush();
    return std::exchange(updates, 0);
  };
  view->SetY(1);
  EXPECT_EQ(flush(), 0);
  view->SetX(1);
  view->SetX(2);
  EXPECT_EQ(flush(), 1);

  // Bringing the view to the front reaches the subscriber of X too, and in the same flush in which
  // it happens.
  CDeferredUpdateNode chained([&] { view->BringToFront(); });
  chained.RequestUpdate();
  EXPECT_EQ(flush(), 1);

  // Requested first, so it runs before the node's own update, which must vanish with the node. The
  // last SetX then has no subscriber left to call.
  CDeferredUpdateNode destroyer([&] { node.reset(); });
  destroyer.RequestUpdate();
  view->SetX(3);
  EXPECT_EQ(flush(), 0);
  view->SetX(4);
}

TEST_F(Tree, HitTestsRespectOrderTargetsAndClipping) {
  root_->SetSize(200, 200);
  CView* target = AddBox(root_.get(), {0, 0, 100, 100});
  target->SetPointerTarget(true);
  CView* overhang = AddBox(target, {90, 0, 150, 50});
  CView* above = AddBox(root_.get(), {0, 0, 50, 50});
  EXPECT_EQ(root_->HitTest(10, 10, false), above);
  EXPECT_EQ(root_->HitTest(10, 10, true), target);
  EXPECT_EQ(root_->HitTest(120, 10, false), overhang);
  // The overhang is no pointer target and its parent ends at 100, so the root is found. Clipping
  // then cuts the overhang off for the other search too, and x = 200 lies just outside the root.
  EXPECT_EQ(root_->HitTest(120, 10, true), root_.get());
  target->SetClipChildren(true);
  EXPECT_EQ(root_->HitTest(120, 10, false), root_.get());
  EXPECT_EQ(root_->HitTest(200, 10, false), nullptr);
}

TEST_F(Tree, FocusSearchesAndHighlightsFollowTheScopes) {
  CView* group = AddBox(root_.get(), {});
  CView* a = MakeWidget<Probe>(group, "a")->GetView();
  CView* b = MakeWidget<Probe>(group, "b")->GetView();
  CView* c = MakeWidget<Probe>(root_.get(), "c")->GetView();
  EXPECT_EQ(CView::FindNextFocusable(group), a);
  EXPECT_EQ(CView::FindPrevFocusable(group), b);
  group->SetFocusScope(b);
  // The view that the group holds as its scope goes before the first one, as long as it is
  // enabled.
  EXPECT_EQ(CView::FindNextFocusable(group), b);
  b->SetEnabled(false);
  EXPECT_EQ(CView::FindNextFocusable(group), a);
  group->SetVisible(false);
  EXPECT_EQ(CView::FindNextFocusable(group), c);

  root_->SetChainHighlightEnabled(true);
  root_->SetFocusScope(group);
  root_->UpdateChainHighlight();
  // The chain runs from the root through the scopes to group and then b, even though b is
  // disabled.
  EXPECT_TRUE(b->GetHighlighted());
  root_->SetFocusScope(c);
  root_->UpdateChainHighlight();
  EXPECT_FALSE(b->GetHighlighted());
  EXPECT_TRUE(c->GetHighlighted());
}

TEST_F(Tree, EventsReachTheNearestListenerOrEverybody) {
  CView* outer = MakeWidget<Probe>(root_.get(), "outer")->GetView();
  auto* inner = MakeWidget<Probe>(outer, "inner");
  CView* leaf = AddBox(AddBox(inner->GetView(), {}), {});
  CView* doomed = MakeWidget<Probe>(outer, "doomed")->GetView();
  leaf->PostEventToAncestors(ViewEvent::Refresh);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("inner event"));

  // Removes a later listener in the middle of the broadcast, which must then pass it over.
  inner->on_note = [&](auto&) { doomed->RemoveFromParent(); };
  root_->BroadcastEvent(ViewEvent::Expand);
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("outer event", "inner event"));
}

}  // namespace
}  // namespace foyer
