#pragma once

#include <memory>
#include <vector>

#include "toolkit/app/deferred_update.h"
#include "toolkit/views/layout_manager.h"
#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer {

// Keeps the points of a fan curve editor in order while the pointer drags them: each inner point stays
// between its neighbours' temperatures, and no duty falls from left to right. It leaves the points where they
// are put.
class CFanCurvePointLayout final : public CLayoutManager {
 public:
  // The list holds no more; later points are not dragged.
  static constexpr size_t kMostPoints = 11;
  // The least distance between the temperatures of two points.
  static constexpr uint32_t kPointGap = 5;

  void LayoutChildren(CView* /*view*/) override {}
  // A new point is hidden, and follows the pointer when pressed.
  void OnChildAdded(CView* container, CView* point) override;
  void OnChildRemoved(CView* container, CView* point) override;

  // The points that are still there, in the order in which they were added.
  std::vector<CView*> GetPoints() const;

  bool GetDragEnabled() const { return drag_enabled_; }
  void SetDragEnabled(bool on) { drag_enabled_ = on; }
  // The owner has placed the points; the editor keeps their places at its next painting.
  void RequestSave() { save_requested_ = true; }
  bool TakeSaveRequest() { return std::exchange(save_requested_, false); }

 private:
  struct Point {
    WeakPtr<CView> view;
    std::unique_ptr<CDeferredUpdateNode> on_x;
    std::unique_ptr<CDeferredUpdateNode> on_y;
  };

  // Both act on the point that is dragged, which is the container's last child.
  void ConstrainX();
  void ConstrainY();
  void Finish(CView* dragged);
  void ShowToolTip(CView* point) const;
  std::optional<size_t> IndexOf(const CView* view) const;
  CView* At(size_t index) const { return points_[index].view.get(); }

  WeakPtr<CView> container_;
  std::vector<Point> points_;
  bool drag_enabled_ = true;
  bool save_requested_ = false;
};

}  // namespace foyer
