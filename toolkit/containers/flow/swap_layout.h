#pragma once

#include <span>
#include <vector>

#include "platform/gfx/geometry.h"
#include "toolkit/views/list_layout.h"
#include "toolkit/widgets/motion/drag_tracker.h"

namespace foyer {

// The base of layouts whose children the pointer can drag. Every visible child has a slot. A dragged one
// follows the pointer instead, and swaps slots with each neighbour whose middle it passes.
class CSwapLayout : public CLayoutManager {
 public:
  void LayoutChildren(CView* view) final;
  void OnChildAdded(CView* view, CView* child) final;
  void OnChildRemoved(CView* view, CView* child) final;

  // For the release of the pointer: the dragged child drops into its slot, and the children are put in the
  // order of their slots. Returns that child if the drag has changed the order, else null.
  CView* EndDrag(CView* view);

 protected:
  // The axis along which children swap.
  virtual Orientation GetAxis() const = 0;
  // Those along which a dragged child follows the pointer.
  virtual DragAxes GetDragAxes() const = 0;
  // Where each of the visible children belongs.
  virtual std::vector<gfx::Point> ComputeSlots(const CView& view, std::span<CView* const> children) = 0;
  // The nearest position to its present one that a dragged child may have.
  virtual gfx::Point Confine(const CView& view, const CView& child) const = 0;

 private:
  // Swaps the dragged child with one neighbour if it has passed one, and says whether it had.
  bool SwapOnce(std::span<CView*> children, std::span<const gfx::Point> slots);

  WeakPtr<CView> dragged_;
  std::vector<CView*> order_before_drag_;  // only ever compared
};

}  // namespace foyer
