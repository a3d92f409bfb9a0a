#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/base/ref_ptr.h"

namespace foyer {

class CView;

// Periods are counted in ticks of this length.
inline constexpr uint32_t kTimerTickMs = 100;
inline constexpr uint32_t kTicksPerSecond = 1000 / kTimerTickMs;

// A call that the loop repeats. Make it a member of the object that it calls: destroying it stops it.
// The call may stop, restart or destroy it.
class CPeriodicTimer {
 public:
  CPeriodicTimer() = default;
  CPeriodicTimer(const CPeriodicTimer&) = delete;
  CPeriodicTimer& operator=(const CPeriodicTimer&) = delete;
  ~CPeriodicTimer() { Stop(); }

  // Calls `on_timer` every `period` ticks, or never for 0, in place of whatever the timer did before.
  // It is silent while `owner`, if given, is not on the desktop. False when every slot is taken.
  bool Start(uint32_t period, std::function<void()> on_timer, CView* owner = nullptr);
  // The same for the view's OnTimer. These timers have slots of their own, and come first in a tick.
  bool StartForView(uint32_t period, CView* view, uint32_t argument = 0);
  // Hands a timer begun by StartForView to another view, without disturbing its count.
  void SetView(CView* view);
  void Stop();

  bool IsRunning() const { return slot_ != nullptr; }

 private:
  friend class CPeriodicTimers;

  bool Begin(uint32_t period, size_t first_slot);
  void Tick();

  CPeriodicTimer** slot_ = nullptr;
  uint32_t period_ = 0;
  uint32_t remaining_ = 0;
  std::function<void()> on_timer_;
  bool has_view_ = false;
  WeakPtr<CView> view_;
};

// Counts the ticks for every periodic timer, on one of the application's interval timers.
class CPeriodicTimers {
 public:
  static constexpr size_t kSlotsPerKind = 64;

  CPeriodicTimers();

  void Tick();

 private:
  friend class CPeriodicTimer;

  // The timers of views, then those of other objects.
  std::array<CPeriodicTimer*, 2 * kSlotsPerKind> slots_{};
};

CPeriodicTimers& GetPeriodicTimers();

}  // namespace foyer
