#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/base/ref_ptr.h"
#include "platform/gfx/geometry.h"
#include "toolkit/input/pointer_handler.h"
#include "toolkit/views/view.h"

namespace foyer {

enum class DragAxes : uint8_t { Horizontal, Vertical, Both };

// Where a dragged or flung view may go, in its parent's coordinates. The maximum wins over the minimum.
struct DragBounds {
  std::optional<int> min_x = {};
  std::optional<int> min_y = {};
  std::optional<int> max_x = {};
  std::optional<int> max_y = {};
};

// In pixels per second.
struct Velocity {
  double x = 0;
  double y = 0;
};

// Has a view follow the pointer from a press to its release, and measures how fast it was let go.
class CDragTracker final : public CPointerHandler {
 public:
  explicit CDragTracker(DragAxes axes = DragAxes::Both, CView* target = nullptr)
      : axes_(axes), target_(target) {}

  DragAxes GetAxes() const { return axes_; }
  void SetAxes(DragAxes axes) { axes_ = axes; }
  CView* GetTarget() const { return target_.get(); }
  void SetTarget(CView* target) { target_ = target; }
  void SetBounds(const DragBounds& bounds) { bounds_ = bounds; }

  // Begins at the pointer's position. The target moves `gain` times as far as the pointer.
  void StartCapture(double gain = 1);
  // Returns the speed to go on with: none after a drag that was short or had come to rest, or without a drag.
  Velocity EndCapture();
  bool IsActive() const;

  // Moves the target along the axes, as near to `position` as the bounds allow.
  void MoveTarget(gfx::Point position);

  void OnMove(gfx::Point position) override;
  // No drag outlasts the button, even if the release never reaches the tracker's owner.
  void OnLeftUp(gfx::Point /*position*/) override { EndCapture(); }

 private:
  static constexpr size_t kSampleCount = 5;

  void TakeSample(gfx::Point position);
  bool WasThrown() const;

  DragAxes axes_;
  WeakPtr<CView> target_;
  DragBounds bounds_;

  double gain_ = 1;
  gfx::Point press_;
  gfx::Point grabbed_at_;  // where the target was on the screen

  gfx::Point last_position_;
  uint64_t last_time_ = 0;
  std::array<Velocity, kSampleCount> samples_;  // a ring
  size_t samples_taken_ = 0;
};

}  // namespace foyer
