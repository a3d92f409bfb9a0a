/*
 * Repeats calls on one shared interval timer. A started timer puts its address in a free slot of a
 * table, and each tick walks that table and counts down the timers it finds. The slot is the whole
 * registration, so emptying it stops the timer.
 */
#include "toolkit/app/periodic_timers.h"

#include <algorithm>
#include <span>
#include <utility>

#include "toolkit/app/application.h"
#include "toolkit/views/view.h"

namespace foyer {

bool CPeriodicTimer::Start(uint32_t period, std::function<void()> on_timer, CView* owner) {
  on_timer_ = std::move(on_timer);
  // Without an owner view_ is null too, so this flag is what silences only a timer whose owner is
  // gone.
  has_view_ = owner != nullptr;
  view_ = owner;
  return Begin(period, CPeriodicTimers::kSlotsPerKind);
}

bool CPeriodicTimer::StartForView(uint32_t period, CView* view, uint32_t argument) {
  // Reads view_ at each call, so SetView redirects a running timer.
  on_timer_ = [this, argument] { view_->OnTimer(argument); };
  SetView(view);
  return Begin(period, 0);
}

void CPeriodicTimer::SetView(CView* view) {
  has_view_ = true;
  view_ = view;
}

void CPeriodicTimer::Stop() {
  if (slot_) *std::exchange(slot_, nullptr) = nullptr;
}

bool CPeriodicTimer::Begin(uint32_t period, size_t first_slot) {
  Stop();
  const auto slots =
      std::span(GetPeriodicTimers().slots_).subspan(first_slot, CPeriodicTimers::kSlotsPerKind);
  const auto free = std::ranges::find(slots, nullptr);
  if (free == slots.end()) return false;
  slot_ = &*free;
  *slot_ = this;
  period_ = remaining_ = period;
  return true;
}

void CPeriodicTimer::Tick() {
  // Period 3 fires on ticks 3, 6 and 9. Period 0 returns before the decrement, which would wrap.
  if (period_ == 0 || --remaining_ != 0) return;
  // Reloaded before the view is checked, so the count keeps its rhythm while the view is off the
  // desktop.
  remaining_ = period_;
  if (has_view_ && !(view_ && view_->IsOnDesktop())) return;
  const KeepAlive keep_alive(view_.get());
  const auto on_timer = on_timer_;  // The call may destroy the timer.
  on_timer();
}

CPeriodicTimers::CPeriodicTimers() {
  GetGuiApplication().AddIntervalTimer(kTimerTickMs, [this] { Tick(); });
}

void CPeriodicTimers::Tick() {
  // Each slot is read as the walk reaches it, so a timer that an earlier call stopped is skipped.
  for (CPeriodicTimer* const& timer : slots_) {
    if (timer) timer->Tick();
  }
}

CPeriodicTimers& GetPeriodicTimers() {
  static CPeriodicTimers timers;
  return timers;
}

}  // namespace foyer
