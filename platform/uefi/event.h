// Firmware events, timers and task priority.
#pragma once

#include <functional>

#include "platform/base/ref_ptr.h"
#include "platform/uefi/result.h"
#include "platform/uefi/services.h"

namespace foyer {

// Event groups of the platform that a driver signals or waits for. The platform installs the ACPI tables when
// the PCI root bridges are connected.
inline constexpr Guid kRootBridgesConnectedGroup = "24A2D66F-EEDD-4086-9042-F26E4797EE69"_guid;
inline constexpr Guid kEndOfDxeGroup = "02CE967A-DD7E-4FFC-9EE7-810CF0470880"_guid;

// A span of time in the firmware's unit of 100 ns.
struct Duration {
  uint64_t ticks;
};
constexpr Duration Microseconds(uint64_t count) { return {count * 10}; }
constexpr Duration Milliseconds(uint64_t count) { return Microseconds(count * 1000); }
constexpr Duration Seconds(uint64_t count) { return Milliseconds(count * 1000); }

// Waits without giving up the processor.
void Stall(Duration duration);

// Owns a firmware event and closes it. A notification may close or replace its own event.
class Event {
 public:
  using Notify = std::function<void()>;

  Event();
  Event(Event&&) noexcept;
  Event& operator=(Event&&) noexcept;
  ~Event();

  // An event that runs `notify` when signalled; without one, an event to check or wait on.
  static Result<Event> Create(Notify notify = {}, efi::Tpl level = efi::Tpl::Callback);
  // An event whose `poll` runs whenever somebody checks it or waits on it.
  static Result<Event> CreateWait(Notify poll, efi::Tpl level = efi::Tpl::Notify);
  // A running timer; without `notify`, one to check or wait on.
  static Result<Event> Every(Duration period, Notify notify = {}, efi::Tpl level = efi::Tpl::Callback);
  static Result<Event> After(Duration delay, Notify notify = {}, efi::Tpl level = efi::Tpl::Callback);
  // Runs `notify` whenever the event group is signalled.
  static Result<Event> OnGroup(const Guid& group, Notify notify, efi::Tpl level = efi::Tpl::Callback);
  // Runs `notify` whenever the protocol is installed.
  static Result<Event> OnProtocol(const Guid& protocol, Notify notify, efi::Tpl level = efi::Tpl::Callback);

  efi::Event get() const;
  explicit operator bool() const { return get() != nullptr; }

  // True, once, when the event was signalled.
  bool Check() const;
  void Signal() const;
  // Arms a timer anew, or cancels it.
  Status SetTimer(efi::TimerDelay kind, Duration duration = {}) const;
  // For an `OnProtocol` event: the next handle that got the protocol, or null.
  efi::Handle NextArrival() const;
  void Close();

 private:
  struct State;

  static Result<Event> Make(efi::EventType type, Notify notify, efi::Tpl level, const Guid* group = nullptr);
  static Result<Event> MakeTimer(efi::TimerDelay kind, Duration duration, Notify notify, efi::Tpl level);

  RefPtr<State> state_;
};

// Signals every event of a group.
Status SignalEventGroup(const Guid& group);

efi::Tpl CurrentTpl();

// Raises the task priority for a scope, unless it is that high already.
class [[nodiscard]] RaisedTpl {
 public:
  explicit RaisedTpl(efi::Tpl level);
  RaisedTpl(const RaisedTpl&) = delete;
  RaisedTpl& operator=(const RaisedTpl&) = delete;
  ~RaisedTpl();

 private:
  efi::Tpl previous_;
};

// Drops to the application level for a scope, so that timers run and events can be waited on.
class [[nodiscard]] ApplicationTpl {
 public:
  ApplicationTpl();
  ApplicationTpl(const ApplicationTpl&) = delete;
  ApplicationTpl& operator=(const ApplicationTpl&) = delete;
  ~ApplicationTpl();

 private:
  efi::Tpl previous_;
};

}  // namespace foyer
