/*
 * Follows a drag from within the layout pass. Each pass looks for a child whose widget says it is
 * being dragged, keeps that child where the pointer has it, swaps it past neighbours in the order
 * and moves the rest to their slots. dragged_ and order_before_drag_ last from the first such pass
 * until EndDrag, which compares the orders to tell whether anything changed.
 */
#include "toolkit/containers/flow/swap_layout.h"

#include <algorithm>
#include <utility>

#include "toolkit/widgets/base/framed_widget.h"

namespace foyer {
namespace {

CFramedWidget* WidgetOf(const CView* child) {
  return child->GetListener() ? child->GetListener()->AsFramedWidget() : nullptr;
}

bool IsBeingDragged(const CView* child) { return WidgetOf(child) && WidgetOf(child)->IsBeingDragged(); }

// A move can bring on another layout of the parent, so a child already in place is left alone.
void MoveTo(CView* child, gfx::Point place) {
  if (place.x != child->GetX() || place.y != child->GetY()) child->SetPosition(place.x, place.y);
}

}  // namespace

void CSwapLayout::OnChildAdded(CView* /*view*/, CView* child) {
  AppendToOrder(child);
  child->SetPointerTarget(true);
  if (CFramedWidget* widget = WidgetOf(child)) widget->SetMoveDrag(true);
}

void CSwapLayout::OnChildRemoved(CView* /*view*/, CView* child) {
  // A child can be removed in mid-drag; EndDrag must then not report it as moved.
  if (child == dragged_.get()) dragged_ = nullptr;
  if (CFramedWidget* widget = WidgetOf(child)) {
    widget->GetMoveTracker().EndCapture();
    widget->SetMoveDrag(false);
  }
}

// Every move of a dragged child has its parent lay out, so this is where a drag is followed.
void CSwapLayout::LayoutChildren(CView* view) {
  std::vector<CView*> children = GetOrder(view);
  const auto held = std::ranges::find_if(children, IsBeingDragged);
  CView* const dragged = held == children.end() ? nullptr : *held;
  // Only the first pass of a drag records the order. Later passes see the same child and must not
  // overwrite it with an order already swapped.
  if (dragged && dragged != dragged_.get()) {
    dragged_ = dragged;
    order_before_drag_ = children;
  }
  for (const CView* child : children) {
    if (CFramedWidget* widget = WidgetOf(child)) widget->GetMoveTracker().SetAxes(GetDragAxes());
  }

  // Hidden children take no slot. They are dropped only after the order was recorded, since
  // EndDrag compares it with the full one.
  std::erase_if(children, [](const CView* child) { return !child->GetVisible(); });
  std::vector<gfx::Point> slots = ComputeSlots(*view, children);
  if (dragged) {
    MoveTo(dragged, Confine(*view, *dragged));
    // A quick move passes several neighbours at once.
    for (size_t swaps = 0; swaps < children.size() && SwapOnce(children, slots); ++swaps) {
      // Children may differ in length, so a swap can shift the slots, and the next test needs
      // fresh ones. The limit on swaps ends the loop in any case.
      slots = ComputeSlots(*view, children);
    }
  }
  for (size_t i = 0; i < children.size(); ++i) {
    if (children[i] != dragged) MoveTo(children[i], slots[i]);
  }
}

bool CSwapLayout::SwapOnce(std::span<CView*> children, std::span<const gfx::Point> slots) {
  const auto own = static_cast<size_t>(std::ranges::find(children, dragged_.get()) - children.begin());
  // The dragged child is missing from the list when it is hidden.
  if (own == children.size()) return false;

  const bool vertical = GetAxis() == Orientation::Vertical;
  const auto start = [&](size_t i) { return vertical ? slots[i].y : slots[i].x; };
  const auto length = [&](size_t i) { return vertical ? children[i]->GetHeight() : children[i]->GetWidth(); };
  const auto middle = [&](size_t i) { return start(i) + length(i) / 2; };
  const int position = vertical ? dragged_->GetY() : dragged_->GetX();

  // A neighbour in the order that lies on the wrong side belongs to another row.
  size_t other = own;
  // With a child 40 long in the slot at 0 and the next one 60 long at 50, whose middle is 80, the
  // swap comes once the dragged child's position reaches 40 and its far edge 80.
  if (position >= middle(own) && own + 1 < children.size()) {
    if (start(own + 1) > start(own) && position + length(own) >= middle(own + 1)) other = own + 1;
  } else if (position + length(own) / 2 <= start(own) && own > 0) {
    // Going back, the near edge counts: a neighbour 40 long at 0 is passed when the position falls
    // below 20.
    if (start(own - 1) < start(own) && position < middle(own - 1)) other = own - 1;
  }
  if (other == own) return false;
  SwapInOrder(children[own], children[other]);
  // The local list must match the layout's own order, because new slots are computed from it.
  std::swap(children[own], children[other]);
  return true;
}

CView* CSwapLayout::EndDrag(CView* view) {
  // Cleared so that the next drag, even of the same child, records its starting order anew.
  CView* const dragged = std::exchange(dragged_, nullptr).get();
  // Even a press without a move has raised a child above the others.
  ApplyOrder(view);
  return dragged && GetOrder(view) != order_before_drag_ ? dragged : nullptr;
}

}  // namespace foyer
