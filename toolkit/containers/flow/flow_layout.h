#pragma once

#include "toolkit/containers/flow/swap_layout.h"
#include "toolkit/widgets/style/widget_style.h"

namespace foyer {

// Places the visible children in rows, from left to right. They can be dragged anywhere inside the view, and
// swap places within their row.
class CFlowLayout final : public CSwapLayout {
 public:
  // Takes the insets and spacings of a style sheet, for the view's next layout.
  void SetGaps(const LayoutParameters& parameters);

 private:
  Orientation GetAxis() const override { return Orientation::Horizontal; }
  DragAxes GetDragAxes() const override { return DragAxes::Both; }
  std::vector<gfx::Point> ComputeSlots(const CView& view, std::span<CView* const> children) override;
  gfx::Point Confine(const CView& view, const CView& child) const override;

  gfx::Point inset_;
  gfx::Point spacing_;
};

}  // namespace foyer
