/*
 * Fills rows from left to right, starting a new one below the tallest child of the last when the
 * next child does not fit, and confines dragged children to the area within the insets.
 */
#include "toolkit/containers/flow/flow_layout.h"

#include <algorithm>

#include "toolkit/app/gui_scale.h"

namespace foyer {

void CFlowLayout::SetGaps(const LayoutParameters& parameters) {
  inset_ = {ScaleX(parameters.inset_x), ScaleY(parameters.inset_y)};
  spacing_ = {ScaleX(parameters.spacing_x), ScaleY(parameters.spacing_y)};
}

std::vector<gfx::Point> CFlowLayout::ComputeSlots(const CView& view, std::span<CView* const> children) {
  std::vector<gfx::Point> slots;
  gfx::Point next = inset_;
  int row_height = 0;
  for (const CView* child : children) {
    // The spacing after the child counts too: with spacing 10 in a view 100 wide, a child of width
    // 30 fits at 60 but wraps at 61.
    if (next.x + child->GetWidth() + spacing_.x > view.GetWidth()) {
      next = {inset_.x, next.y + row_height + spacing_.y};
      row_height = 0;
    }
    slots.push_back(next);
    row_height = std::max(row_height, child->GetHeight());
    next.x += child->GetWidth() + spacing_.x;
  }
  return slots;
}

gfx::Point CFlowLayout::Confine(const CView& view, const CView& child) const {
  // As the outer max, the left and top insets win when the child is larger than the room.
  return {std::max(inset_.x, std::min(child.GetX(), view.GetWidth() - inset_.x - child.GetWidth())),
          std::max(inset_.y, std::min(child.GetY(), view.GetHeight() - inset_.y - child.GetHeight()))};
}

}  // namespace foyer
