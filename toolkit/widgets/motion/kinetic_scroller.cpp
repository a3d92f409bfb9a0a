#include "toolkit/widgets/motion/kinetic_scroller.h"

#include <algorithm>
#include <cstdlib>

namespace foyer {
namespace {

constexpr double kDeceleration = 1400;  // pixels per second squared
constexpr double kShortestFlingSeconds = 0.5;
constexpr double kMillisecondsPerSecond = 1000;
// Keeps the distance within an int when a pointer jumps across the screen in no time.
constexpr double kTopSpeed = 100'000;

int WholeSpeed(double speed) { return static_cast<int>(std::clamp(speed, -kTopSpeed, kTopSpeed)); }

double SecondsToStop(int speed) { return std::abs(speed) / kDeceleration; }

// Where something comes to rest that leaves `start` at `speed`.
int RestPosition(int start, int speed, int snap_step) {
  const int rest = static_cast<int>(start + speed * SecondsToStop(speed) / 2);
  if (snap_step == 0) return rest;
  const int step = speed < 0 ? -snap_step : snap_step;
  return step * ((rest + step / 2) / step);
}

}  // namespace

CKineticScroller::CKineticScroller(DragAxes axes, CView* target) : tracker_(axes, target) {
  fling_.on_progress = [this](double progress) {
    tracker_.MoveTarget({Interpolate(from_.x, to_.x, progress), Interpolate(from_.y, to_.y, progress)});
  };
}

void CKineticScroller::Start() {
  StopFling();
  dragging_thumb_ = false;
  tracker_.StartCapture();
}

void CKineticScroller::StartThumbDrag(double gain) {
  StopFling();
  dragging_thumb_ = true;
  tracker_.StartCapture(gain);
}

void CKineticScroller::Stop() {
  const Velocity velocity = tracker_.EndCapture();
  if (dragging_thumb_ || !tracker_.GetTarget()) return;
  const int speed_x = tracker_.GetAxes() == DragAxes::Vertical ? 0 : WholeSpeed(velocity.x);
  const int speed_y = tracker_.GetAxes() == DragAxes::Horizontal ? 0 : WholeSpeed(velocity.y);
  if (speed_x != 0 || speed_y != 0) Fling(speed_x, speed_y);
}

void CKineticScroller::Fling(int speed_x, int speed_y) {
  from_ = {tracker_.GetTarget()->GetX(), tracker_.GetTarget()->GetY()};
  to_ = {RestPosition(from_.x, speed_x, snap_steps_.x), RestPosition(from_.y, speed_y, snap_steps_.y)};
  const double seconds = std::max({SecondsToStop(speed_x), SecondsToStop(speed_y), kShortestFlingSeconds});
  fling_.SetDuration(static_cast<uint32_t>(seconds * kMillisecondsPerSecond));
  fling_.Start();
}

}  // namespace foyer
