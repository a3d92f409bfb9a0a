#pragma once

#include "toolkit/app/deferred_update.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/views/widget.h"
#include "toolkit/widgets/motion/kinetic_scroller.h"

namespace foyer {

// A window on a larger view, which the pointer can drag and fling along one axis. A vertical one shows a thin
// scroll bar while there is something to scroll. Its own view is the viewport.
class CScrollView final : public CWidget {
 public:
  CScrollView(CView* parent, Orientation axis);

  void SetAxis(Orientation axis);

  // `content` is a child of the viewport. When it shrinks or the viewport grows, it moves back into range.
  void SetContent(CView* content);

  // The content's position along the axis runs from this, which is never positive, to 0.
  int GetMinimumPosition() const;
  int ClampPosition(int position) const;

  // For an owner that is about to move the content itself.
  void StopFling() { scroller_.StopFling(); }

  // In the viewport's coordinates; empty while there is no scroll bar.
  gfx::Rect GetThumbBounds() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { range_update_.RequestUpdate(); }
  void OnHeightChanged() override { range_update_.RequestUpdate(); }
  void OnEvent(ViewEvent event) override;

 private:
  bool IsVertical() const { return axis_ == Orientation::Vertical; }
  void UpdateRange();
  void PlaceThumb();

  Orientation axis_;
  CKineticScroller scroller_;
  WeakPtr<CView> content_;
  // A view of its own, so that scrolling only moves it and paints nothing.
  CView* thumb_;
  CDeferredUpdateNode range_update_{[this] { UpdateRange(); }};
  CDeferredUpdateNode thumb_update_{[this] { PlaceThumb(); }};
};

}  // namespace foyer
