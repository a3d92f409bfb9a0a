#pragma once

#include "toolkit/containers/scroll_view.h"
#include "toolkit/widgets/base/widget_base.h"

namespace foyer {

// The scrolling column of a page's rows. The keys move the focus from row to row, and the rows follow it.
// Hold a LayoutBatch on the body view while adding or restyling many rows, and they are laid out only once.
class CVerticalListContainer final : public CWidgetBase {
 public:
  static constexpr ClassDescriptor kClass{"CVerticalListContainer"};

  explicit CVerticalListContainer(CView* parent);

  // The scrolled view that holds the rows.
  CView* GetBodyView() override { return content_; }
  CScrollView* GetScrollView() const { return scroll_view_; }

  // Moves the rows at once, and no further than their ends. 0 is the top; further down is negative.
  void ScrollTo(int y);
  // Scrolls to the end and marks the last row as the list's current one, but leaves the focus where it is.
  void ShowLastRow();

  void ApplyProperties(PropertyList properties) override;
  bool OnKeyAction(UiAction action) override;
  void OnEvent(ViewEvent event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  gfx::Rect GetViewport() const { return scroll_view_->GetView()->GetBounds(); }
  void GlideTo(int y);
  // Where the rows have to be for the view to be in sight; nothing if it is already, or is not in the list.
  std::optional<int> PositionThatShows(const CView* view) const;
  void FocusAndShow(CView* view);

  bool StepUp();
  void StepDown();
  void GoToFirst();
  void GoToLast();

  void PageUp();
  void PageDown();
  // The row that the level line at `y` of the screen cuts through, if any.
  std::optional<gfx::Rect> FindRowAcross(int y) const;
  void TurnPage(int distance);

  CScrollView* scroll_view_;
  CView* content_;
  RefPtr<CListLayout> layout_ = MakeRef<CListLayout>(Orientation::Vertical);
};

}  // namespace foyer
