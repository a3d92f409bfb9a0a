#include "toolkit/app/application.h"

#include <algorithm>
#include <utility>

#include "engine/forms/package_queue.h"
#include "platform/base/scope.h"
#include "toolkit/app/clock.h"
#include "toolkit/app/compositor.h"
#include "toolkit/app/deferred_update.h"
#include "toolkit/input/pointer_controller.h"
#include "toolkit/input/pointer_device.h"

namespace foyer {
namespace {

// Well under a frame. The firmware rounds it up to its own timer's tick.
constexpr Duration kIdleTime = Milliseconds(5);

}  // namespace

CGuiApplication::CGuiApplication() : pointer_handlers_{&GetPointerController()} {}

void CGuiApplication::RunMainLoop() {
  quit_ = false;
  do {
    ServeScreenAndInput();
    if (gLanguageChanged) {
      if (callbacks_.language_changed) callbacks_.language_changed();
      gLanguageChanged = false;
    }
    ProcessPackageNotifyQueue();
    GetDeferredUpdateList().Flush();
    if (pointer_device_) pointer_device_->EndRound();
  } while (!quit_);
}

void CGuiApplication::RunModalLoop() {
  bool quit = false;
  const ScopedValue innermost(modal_quit_, &quit);
  do {
    ServeScreenAndInput();
    GetDeferredUpdateList().Flush();
  } while (!quit && !gModalSingleRound);
}

void CGuiApplication::QuitModalLoop() {
  if (modal_quit_) *modal_quit_ = true;
}

void CGuiApplication::ServeScreenAndInput() {
  if (!ServeRequest(LoopHook::Render) && !gModalSingleRound) {
    GetCompositor().NoteCalm();
    if (!callbacks_.calm || !callbacks_.calm()) Idle();
  }
  ServeRequest(LoopHook::Draw);
  ServeRequest(LoopHook::Tick);
  PollKeys();
  PollPointer();
  RunTimers();
}

void CGuiApplication::Idle() {
  if (!idle_timer_) {
    if (auto timer = Event::After(kIdleTime)) idle_timer_ = std::move(*timer);
  }
  efi::Event timer = idle_timer_.get();
  size_t index = 0;
  // Waiting is refused above the application level, which is where a notification's dialog runs.
  if (!timer || IsError(idle_timer_.SetTimer(efi::TimerDelay::Relative, kIdleTime)) ||
      IsError(gBS->WaitForEvent(1, &timer, &index))) {
    Stall(kIdleTime);
  }
}

bool CGuiApplication::AddHook(LoopHook type, std::function<void()> hook) {
  const auto free = std::ranges::find_if(hooks_, [](const Hook& slot) { return !slot.run; });
  if (free == hooks_.end()) return false;
  *free = {type, std::move(hook)};
  return true;
}

bool CGuiApplication::ServeRequest(LoopHook type) {
  if (!std::exchange(requests_[static_cast<size_t>(type)], false)) return false;
  RunHooks(type);
  return true;
}

void CGuiApplication::RunHooks(LoopHook type) {
  for (const Hook& hook : hooks_) {
    if (hook.run && hook.type == type) hook.run();
  }
}

bool CGuiApplication::AddIntervalTimer(uint32_t interval_ms, std::function<void()> on_timer) {
  const auto free = std::ranges::find_if(timers_, [](const IntervalTimer& slot) { return !slot.run; });
  if (free == timers_.end()) return false;
  *free = {std::max(interval_ms, 1U), GetMillisecondTime(), std::move(on_timer)};
  return true;
}

// Missed intervals are caught up on, so a timer never drifts. Each is booked before its call, which may run a
// modal loop and so come back here.
void CGuiApplication::RunTimers() {
  const uint64_t now = GetMillisecondTime();
  for (IntervalTimer& timer : timers_) {
    while (timer.run && timer.last_run + timer.interval_ms <= now) {
      timer.last_run += timer.interval_ms;
      timer.run();
    }
  }
}

CGuiApplication& GetGuiApplication() {
  static CGuiApplication application;
  return application;
}

}  // namespace foyer
