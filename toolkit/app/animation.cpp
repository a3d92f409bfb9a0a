#include "toolkit/app/animation.h"

#include <algorithm>

#include "toolkit/app/application.h"
#include "toolkit/app/clock.h"

namespace foyer {

// The callback is a copy, because the call may destroy the original.
template <typename Callback, typename... Arguments>
bool CAnimation::Report(Callback callback, Arguments... arguments) {
  if (!callback) return true;
  const WeakPtr<CAnimation> self = this;
  const uint32_t run = run_;
  callback(arguments...);
  return self && run_ == run;
}

CAnimation::~CAnimation() {
  if (running_) GetAnimationManager().Remove(this);
}

void CAnimation::Start() {
  ++run_;
  running_ = true;
  started_at_ = GetMillisecondTime();
  stopped_at_.reset();
  progress_ = reversed_ ? 1 : 0;
  GetAnimationManager().Add(this);
  Report(on_started);
}

void CAnimation::Stop() {
  ++run_;
  if (!running_) return;
  running_ = false;
  stopped_at_ = GetMillisecondTime();
  GetAnimationManager().Remove(this);
}

void CAnimation::Resume() {
  if (!stopped_at_) return;
  started_at_ += GetMillisecondTime() - *stopped_at_;
  stopped_at_.reset();
  running_ = true;
  GetAnimationManager().Add(this);
}

void CAnimation::Finish() {
  if (running_) EndRun(Ending::Stop, GetMillisecondTime());
}

void CAnimation::Tick(uint64_t now) {
  // One that was started during this very round of ticks is younger than `now`.
  const uint64_t elapsed = now - std::min(now, started_at_);
  for (size_t index = 0; index < kCueCount; ++index) {
    if (!cues_[index] || *cues_[index] > elapsed) continue;
    cues_[index].reset();
    if (!Report(on_cue, index)) return;
  }
  if (elapsed < delay_ms_) return;
  if (elapsed - delay_ms_ >= duration_ms_) return EndRun(ending_, now);

  const double share = static_cast<double>(elapsed - delay_ms_) / duration_ms_;
  progress_ = reversed_ ? 1 - share : share;
  Report(on_progress, easing_(progress_));
}

void CAnimation::EndRun(Ending ending, uint64_t now) {
  progress_ = reversed_ ? 0 : 1;
  started_at_ = now;
  if (ending == Ending::Stop) {
    Stop();
    stopped_at_.reset();
  }
  if (!Report(on_progress, easing_(progress_)) || !Report(on_finished) || ending != Ending::TurnBack) return;
  reversed_ = !reversed_;
  Report(on_turned_back);
}

CAnimationManager::CAnimationManager() {
  GetGuiApplication().AddHook(LoopHook::Tick, [this] { Tick(); });
}

void CAnimationManager::Tick() {
  // Asked for first, so that a modal loop opened by a callback goes on ticking the others.
  if (IsTicking()) GetGuiApplication().Request(LoopHook::Tick);
  const uint64_t now = GetMillisecondTime();
  for (CAnimation* const& animation : slots_) {
    if (animation) animation->Tick(now);
  }
}

bool CAnimationManager::IsTicking() const {
  return std::ranges::any_of(slots_, [](const CAnimation* animation) { return animation != nullptr; });
}

void CAnimationManager::Add(CAnimation* animation) {
  auto slot = std::ranges::find(slots_, animation);
  if (slot == slots_.end()) slot = std::ranges::find(slots_, nullptr);
  if (slot == slots_.end()) return;
  *slot = animation;
  GetGuiApplication().Request(LoopHook::Tick);
}

void CAnimationManager::Remove(CAnimation* animation) { std::ranges::replace(slots_, animation, nullptr); }

CAnimationManager& GetAnimationManager() {
  static CAnimationManager manager;
  return manager;
}

}  // namespace foyer
