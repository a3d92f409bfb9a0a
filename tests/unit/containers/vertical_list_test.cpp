#include "platform/base/format.h"
#include "tests/support/gui/widget_test.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/buttons/option_row_button.h"

namespace foyer {
namespace {

using efi::ScanCode;

constexpr int kRowHeight = 30;
constexpr gfx::Rect kViewport = gfx::Rect::FromSize(100, 100, 500, 400);

// Counts how often the list places it.
class Probe final : public CWidgetBase {
 public:
  using CWidgetBase::CWidgetBase;
  void OnYChanged() override { ++placements; }

  static inline int placements = 0;
};

class VerticalList : public fake::WidgetTest {
 protected:
  VerticalList() : list_(Add<CVerticalListContainer>(OpenDesktop(), kViewport)) {}

  void AddRows(int count, int height = kRowHeight) {
    {
      const LayoutBatch batch(list_->GetBodyView());
      for (int i = 0; i < count; ++i) {
        auto* row = Add<COptionRowButton>(
            list_->GetBodyView(), Box(0, 0, 480, height),
            {style::TextColor(theme::kText), style::BackgroundColor(Look::Focused, theme::kPanel)});
        owner_.Own(WithText(row, Format(u"Row %d", rows_.size())));
        rows_.push_back(row);
      }
    }
    Focus(rows_.front());
  }

  int Scrolled() const { return -list_->GetBodyView()->GetY(); }
  int End() const { return list_->GetBodyView()->GetHeight() - kViewport.height(); }
  static bool FocusIsInSight() { return kViewport.Contains(Focused()->GetView()->GetBounds()); }
  gfx::Rect Thumb() const {
    return list_->GetScrollView()->GetThumbBounds().Translated(kViewport.left, kViewport.top);
  }

  CVerticalListContainer* list_;
  std::vector<COptionRowButton*> rows_;
};

TEST_F(VerticalList, FollowsKeysAndWheelAndStopsAtBothEnds) {
  AddRows(600);
  Press(ScanCode::Up);
  EXPECT_EQ(Focused(), rows_[0]);
  EXPECT_EQ(Scrolled(), 0);

  SetState(rows_[1], WidgetState::Disabled);
  SetState(rows_[2], WidgetState::Hidden);
  Press(ScanCode::Down);
  EXPECT_EQ(Focused(), rows_[3]);
  Wheel(17);
  EXPECT_EQ(Focused(), rows_[20]);
  EXPECT_EQ(rows_[20]->GetView()->GetBounds().bottom, kViewport.bottom);
  EXPECT_EQ(PixelAt({500, kViewport.bottom - 5}), theme::kPanel);

  Press(ScanCode::End);
  Press(ScanCode::Down);
  Press(ScanCode::PageDown);
  EXPECT_EQ(Focused(), rows_.back());
  EXPECT_EQ(Scrolled(), End());
  EXPECT_EQ(Thumb().bottom, kViewport.bottom);
  EXPECT_EQ(CountPixels(kViewport.Intersection({585, 0, 600, 768}), theme::kScrollThumb),
            3 * Thumb().height());
  Wheel(-14);
  EXPECT_EQ(Focused()->GetView()->GetAbsoluteY(), kViewport.top);
  EXPECT_EQ(StrayPixels(), kNone);

  for (const COptionRowButton* row : rows_) {
    if (row->GetView()->GetBounds().Intersects(kViewport)) continue;
    ASSERT_TRUE(row->GetLabel()->GetView()->GetPaintedPart().empty());
  }
  Press(ScanCode::Home);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(VerticalList, PagesWithoutSkippingARowOrOvershooting) {
  AddRows(29);
  Press(ScanCode::PageDown);
  EXPECT_EQ(Scrolled(), 13 * kRowHeight);
  EXPECT_EQ(Focused(), rows_[13]);
  Press(ScanCode::PageDown);
  EXPECT_EQ(Scrolled(), End());
  EXPECT_TRUE(FocusIsInSight());

  Press(ScanCode::PageUp);
  EXPECT_EQ(rows_[15]->GetView()->GetBounds().bottom, kViewport.bottom);
  Press(ScanCode::PageUp);
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_EQ(Focused(), rows_[0]);
}

TEST_F(VerticalList, PagesThroughRowsTallerThanItself) {
  AddRows(2, 1000);
  for (int page = 0; page < 5; ++page) Press(ScanCode::PageDown);
  EXPECT_EQ(Scrolled(), End());
  for (int page = 0; page < 5; ++page) Press(ScanCode::PageUp);
  EXPECT_EQ(Scrolled(), 0);
}

TEST_F(VerticalList, IsDraggedAndFlungWithinItsEnds) {
  AddRows(600);
  Drag({300, 200}, {300, 450});
  EXPECT_EQ(Scrolled(), 0);
  Drag({300, 450}, {300, 200});
  EXPECT_EQ(Scrolled(), 250);
  EXPECT_TRUE(owner_.Take(WidgetEventCode::Activated).empty());

  Drag({300, 450}, {300, 350}, true);
  EXPECT_GT(Scrolled(), 1000);
  EXPECT_EQ(StrayPixels(), kNone);
  Press(ScanCode::Down);
  EXPECT_TRUE(FocusIsInSight());
  Drag({300, 200}, {300, 300}, true);
  EXPECT_EQ(Scrolled(), 0);

  Drag(Thumb(), {Thumb().left + 1, Thumb().top + Thumb().height() / 2 + 200});
  EXPECT_EQ(Scrolled(), 600 * kRowHeight / 2);
  Drag(Thumb(), {Thumb().left, 700}, true);
  EXPECT_EQ(Scrolled(), End());
}

TEST_F(VerticalList, IsNotFlungByAHandThatHasComeToRest) {
  AddRows(100);
  SetPointer({300, 450}, PointerButton::Left);
  for (int y = 440; y >= 350; y -= 10) SetPointer({300, y}, PointerButton::Left);
  Wait(fake::Milliseconds(500));
  Release();
  Settle();
  EXPECT_EQ(Scrolled(), 100);
}

TEST_F(VerticalList, ComesBackIntoRangeWhenRowsGo) {
  AddRows(20);
  list_->ShowLastRow();
  Settle();
  EXPECT_EQ(Scrolled(), End());
  EXPECT_EQ(Focused(), rows_[0]);

  for (size_t i = 5; i < rows_.size(); ++i) SetState(rows_[i], WidgetState::Hidden);
  EXPECT_EQ(Scrolled(), 0);
  EXPECT_EQ(CountPixels({585, 100, 600, 500}, theme::kScrollThumb), 0);
}

TEST_F(VerticalList, PutsRaisedRowsBackInOrderWithoutALayoutAboveIt) {
  AddRows(3);
  rows_[0]->GetView()->BringToFront();
  list_->GetBodyView()->GetLayout()->ApplyOrder(list_->GetBodyView());
  rows_[0]->GetView()->PostEventToAncestors(ViewEvent::ChildResized);
  Press(ScanCode::Down);
  EXPECT_EQ(Focused(), rows_[1]);
}

TEST_F(VerticalList, CostsTheSameForEachRowHoweverManyThereAre) {
  constexpr int kCount = 600;
  constexpr int kFewTimes = 5;
  {
    const LayoutBatch batch(list_->GetBodyView());
    for (int i = 0; i < kCount; ++i) Add<Probe>(list_->GetBodyView(), Box(0, 0, 480, kRowHeight));
  }
  Settle();
  EXPECT_LT(std::exchange(Probe::placements, 0), kFewTimes * kCount);

  list_->GetBodyView()->GetFirstChild()->SetHeight(50);
  Drag({300, 450}, {300, 200}, true);
  EXPECT_LT(Probe::placements, kFewTimes * kCount);
}

}  // namespace
}  // namespace foyer
