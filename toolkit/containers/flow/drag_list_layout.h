#pragma once

#include <functional>

#include "toolkit/containers/flow/swap_layout.h"

namespace foyer {

// Stacks the visible children along one axis, along which they can be dragged to another place.
class CDragListLayout final : public CSwapLayout {
 public:
  // These take effect at the view's next layout.
  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  void SetInset(int inset) { inset_ = inset; }
  void SetSpacing(int spacing) { spacing_ = spacing; }

  Orientation GetAxis() const override { return orientation_; }
  // The length of the visible children, with the inset at both ends.
  int GetExtent() const { return extent_; }

  // Called when a layout finds a new extent.
  std::function<void()> on_extent_changed;

 private:
  bool IsVertical() const { return orientation_ == Orientation::Vertical; }
  DragAxes GetDragAxes() const override { return IsVertical() ? DragAxes::Vertical : DragAxes::Horizontal; }
  std::vector<gfx::Point> ComputeSlots(const CView& view, std::span<CView* const> children) override;
  gfx::Point Confine(const CView& view, const CView& child) const override;

  Orientation orientation_ = Orientation::Horizontal;
  int inset_ = 0;
  int spacing_ = 0;
  int extent_ = 0;
};

}  // namespace foyer
