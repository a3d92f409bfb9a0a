#pragma once

#include "toolkit/app/animation.h"
#include "toolkit/widgets/motion/drag_tracker.h"

namespace foyer {

// Lets the pointer drag a view, which then glides on and slows down until it stops.
class CKineticScroller {
 public:
  explicit CKineticScroller(DragAxes axes, CView* target = nullptr);

  void SetAxes(DragAxes axes) { tracker_.SetAxes(axes); }
  void SetTarget(CView* target) { tracker_.SetTarget(target); }
  // They hold for the drag as for the fling.
  void SetBounds(const DragBounds& bounds) { tracker_.SetBounds(bounds); }
  // A fling ends on a multiple of the step of each axis that has one.
  void SetSnapSteps(gfx::Point steps) { snap_steps_ = steps; }

  // For a press. A fling in progress stops where it is.
  void Start();
  // For a press on a scroll bar's thumb: the target moves `gain` times as far as the pointer, and is not
  // flung.
  void StartThumbDrag(double gain);
  // For the release.
  void Stop();

  void StopFling() { fling_.Stop(); }
  bool IsFlinging() const { return fling_.IsRunning(); }

 private:
  void Fling(int speed_x, int speed_y);

  CDragTracker tracker_;
  CAnimation fling_{0, EaseOutQuad};
  bool dragging_thumb_ = false;
  gfx::Point from_;
  gfx::Point to_;
  gfx::Point snap_steps_;
};

}  // namespace foyer
