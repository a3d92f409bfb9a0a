/*
 * Lays the children end to end along one axis and keeps their total length, which then bounds how
 * far a child can be dragged.
 */
#include "toolkit/containers/flow/drag_list_layout.h"

#include <algorithm>
#include <utility>

namespace foyer {

std::vector<gfx::Point> CDragListLayout::ComputeSlots(const CView& /*view*/,
                                                      std::span<CView* const> children) {
  std::vector<gfx::Point> slots;
  int next = inset_;
  for (const CView* child : children) {
    slots.push_back(IsVertical() ? gfx::Point{child->GetX(), next} : gfx::Point{next, child->GetY()});
    next += (IsVertical() ? child->GetHeight() : child->GetWidth()) + spacing_;
  }
  // Takes back the spacing after the last child: inset 4, spacing 2 and lengths 10 and 20 give
  // slots at 4 and 16, next 38 and extent 40.
  const int extent = children.empty() ? 0 : next - spacing_ + inset_;
  // The new extent is stored before the call, so the callback can read it.
  if (std::exchange(extent_, extent) != extent && on_extent_changed) on_extent_changed();
  return slots;
}

gfx::Point CDragListLayout::Confine(const CView& /*view*/, const CView& child) const {
  const auto confine = [this](int position, int length) {
    // The outer max lets the leading inset win when the child is longer than the room.
    return std::max(inset_, std::min(position, extent_ - inset_ - length));
  };
  if (IsVertical()) return {child.GetX(), confine(child.GetY(), child.GetHeight())};
  return {confine(child.GetX(), child.GetWidth()), child.GetY()};
}

}  // namespace foyer
