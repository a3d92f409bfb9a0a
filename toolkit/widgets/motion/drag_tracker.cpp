#include "toolkit/widgets/motion/drag_tracker.h"

#include <algorithm>
#include <cstdlib>

#include "toolkit/app/application.h"
#include "toolkit/app/clock.h"

namespace foyer {
namespace {

constexpr double kMillisecondsPerSecond = 1000;
// A drag that ends within this many pixels of its press is no throw.
constexpr int kThrowDistance = 10;
// Nor is one whose pointer has been still for this long.
constexpr uint64_t kRestMs = 250;

int Clamp(int value, std::optional<int> minimum, std::optional<int> maximum) {
  value = std::max(value, minimum.value_or(value));
  return std::min(value, maximum.value_or(value));
}

}  // namespace

void CDragTracker::StartCapture(double gain) {
  samples_taken_ = 0;
  if (!target_) return;
  gain_ = gain;
  press_ = last_position_ = GetGuiApplication().GetPointerPosition();
  last_time_ = GetMillisecondTime();
  grabbed_at_ = target_->GetBounds().origin();
  GetGuiApplication().AddPointerHandler(this);
}

Velocity CDragTracker::EndCapture() {
  const bool thrown = IsActive() && WasThrown();
  GetGuiApplication().RemovePointerHandler(this);
  Velocity mean;
  if (!thrown) return mean;
  for (const Velocity& sample : samples_) {
    mean.x += sample.x / kSampleCount;
    mean.y += sample.y / kSampleCount;
  }
  return mean;
}

bool CDragTracker::IsActive() const { return GetGuiApplication().HasPointerHandler(this); }

void CDragTracker::MoveTarget(gfx::Point position) {
  const RefPtr<CView> target = target_.Lock();
  if (!target) return;
  if (axes_ != DragAxes::Vertical) target->SetX(Clamp(position.x, bounds_.min_x, bounds_.max_x));
  if (axes_ != DragAxes::Horizontal) target->SetY(Clamp(position.y, bounds_.min_y, bounds_.max_y));
}

void CDragTracker::OnMove(gfx::Point position) {
  TakeSample(position);
  if (!target_ || !target_->GetParent()) return;
  const gfx::Point parent = target_->GetParent()->GetBounds().origin();
  MoveTarget({grabbed_at_.x - parent.x + static_cast<int>((position.x - press_.x) * gain_),
              grabbed_at_.y - parent.y + static_cast<int>((position.y - press_.y) * gain_)});
}

void CDragTracker::TakeSample(gfx::Point position) {
  const uint64_t now = GetMillisecondTime();
  const double seconds =
      static_cast<double>(std::max<uint64_t>(now - last_time_, 1)) / kMillisecondsPerSecond;
  samples_[samples_taken_++ % kSampleCount] = {(position.x - last_position_.x) / seconds,
                                               (position.y - last_position_.y) / seconds};
  last_position_ = position;
  last_time_ = now;
}

bool CDragTracker::WasThrown() const {
  const gfx::Point pointer = GetGuiApplication().GetPointerPosition();
  const int distance = std::max(std::abs(pointer.x - press_.x), std::abs(pointer.y - press_.y));
  return samples_taken_ >= kSampleCount && distance > kThrowDistance &&
         GetMillisecondTime() - last_time_ < kRestMs;
}

}  // namespace foyer
