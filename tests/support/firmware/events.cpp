/*
 * Simulates the event, timer and task priority services on a clock that moves only through
 * Advance. Advance steps from one due time to the next, marks the expired timers, runs the test's
 * actions and then calls Dispatch. Marking an event either queues its notification or sets a flag
 * that Poll consumes. Dispatch runs queued notifications above the current level, so whatever
 * lowers the level must call it afterwards.
 */
#include "tests/support/firmware/events.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace fake {
namespace {

using efi::EventType;
using efi::Tpl;

constexpr Duration kTimerTick = Milliseconds(10);  // The period of a timer that asks for none.
constexpr Duration kWaitStep = Milliseconds(1);

// `due` is a time on the clock, not a delay, and is empty while the timer is off. A period of 0
// means that it fires once.
struct EventRecord {
  Flags<EventType> type;
  Tpl level;
  efi::EventNotify notify;
  void* context;
  std::optional<Guid> group;
  bool signalled = false;
  std::optional<uint64_t> due;
  uint64_t period = 0;
};

std::map<efi::Event, EventRecord> events;
// Each event here has a record in `events`: CloseEvent removes it from both, so Dispatch can use
// Find without a null check.
std::vector<efi::Event> queued;
std::multimap<uint64_t, std::function<void()>> actions;
uintptr_t last_event;
uint64_t now;
Tpl current_level = Tpl::Application;

EventRecord* Find(efi::Event event) {
  const auto found = events.find(event);
  return found == events.end() ? nullptr : &found->second;
}

// Runs the queued notifications above the current level, the highest first.
void Dispatch() {
  for (;;) {
    // Of several events at the same level the one queued first wins, as max_element returns the
    // first maximum.
    const auto next = std::max_element(queued.begin(), queued.end(),
                                       [](auto a, auto b) { return Find(a)->level < Find(b)->level; });
    if (next == queued.end() || Find(*next)->level <= current_level) return;
    const efi::Event event = *next;
    queued.erase(next);
    // A copy, because the notification may close its own event and destroy the record.
    const EventRecord record = *Find(event);
    const Tpl interrupted = std::exchange(current_level, record.level);
    record.notify(event, record.context);
    current_level = interrupted;
  }
}

// An event signalled again before its notification has run is still notified only once.
void Queue(efi::Event event) {
  if (std::find(queued.begin(), queued.end(), event) == queued.end()) queued.push_back(event);
}

void Mark(efi::Event event, EventRecord& record) {
  if (record.type.Has(EventType::NotifySignal))
    Queue(event);
  else
    record.signalled = true;
}

Status CreateEventEx(EventType type, Tpl level, efi::EventNotify notify, const void* context,
                     const Guid* group, efi::Event* event) {
  if (Flags(type).HasAny({EventType::NotifySignal, EventType::NotifyWait}) && !notify)
    return Status::InvalidParameter;
  if (type == EventType::SignalExitBootServices) group = &efi::kExitBootServicesGroup;
  *event = reinterpret_cast<efi::Event>(++last_event);
  // Handles are counted up and never reused, so a closed event is not mistaken for a newer one.
  events[*event] = {type, level, notify, const_cast<void*>(context),
                    group ? std::optional(*group) : std::nullopt};
  return Status::Success;
}

Status SignalEvent(efi::Event event) {
  const EventRecord* signalled = Find(event);
  if (!signalled) return Status::InvalidParameter;
  // Marks the whole group before anything runs. Notifications then go by level, and none of them
  // can change the map during this loop.
  for (auto& [other, record] : events)
    if (other == event || (record.group && record.group == signalled->group)) Mark(other, record);
  Dispatch();
  return Status::Success;
}

Status Poll(efi::Event event) {
  EventRecord* record = Find(event);
  if (!record || record->type.Has(EventType::NotifySignal)) return Status::InvalidParameter;
  if (!record->signalled && record->type.Has(EventType::NotifyWait)) {
    // Gives the notification a chance to signal the event. It may also close it, so the record is
    // looked up again.
    Queue(event);
    Dispatch();
    record = Find(event);
  }
  return record && std::exchange(record->signalled, false) ? Status::Success : Status::NotReady;
}

Status WaitForEvent(size_t count, const efi::Event* awaited, size_t* index) {
  if (current_level != Tpl::Application) return Status::Unsupported;
  // Polls in array order, so the earliest ready event wins and loses its signal. An invalid event
  // ends the wait too, with its index set.
  for (;; Advance(kWaitStep))
    for (*index = 0; *index < count; ++*index)
      if (const Status status = Poll(awaited[*index]); status != Status::NotReady) return status;
}

Status SetTimer(efi::Event event, efi::TimerDelay kind, uint64_t ticks) {
  EventRecord* record = Find(event);
  if (!record || !record->type.Has(EventType::Timer)) return Status::InvalidParameter;
  if (ticks == 0) ticks = kTimerTick.ticks;
  record->due = kind == efi::TimerDelay::Cancel ? std::nullopt : std::optional(now + ticks);
  record->period = kind == efi::TimerDelay::Periodic ? ticks : 0;
  return Status::Success;
}

}  // namespace

Duration Now() { return {now}; }

void Advance(Duration duration) {
  const uint64_t end = now + duration.ticks;
  // Runs at least once, so Advance with a zero duration still handles what is due now.
  do {
    uint64_t next = actions.empty() ? end : std::min(end, actions.begin()->first);
    for (const auto& [event, record] : events) next = std::min(next, record.due.value_or(end));
    // The clock never goes back, even if something due lies in the past after a nested Advance.
    now = std::max(now, next);
    Require(now < gTimeLimit.ticks, "the simulated clock ran out: the code waits for ever");

    for (auto& [event, record] : events) {
      if (!record.due || *record.due > now) continue;
      record.due = record.period ? std::optional(now + record.period) : std::nullopt;
      Mark(event, record);
    }
    while (!actions.empty() && actions.begin()->first <= now) actions.extract(actions.begin()).mapped()();
    // Waits until both loops are done, since a notification may create or close events while
    // `events` is being walked.
    Dispatch();
  } while (now < end);
}

void After(Duration delay, std::function<void()> action) {
  // Actions due at the same time run in the order they were added, as a multimap keeps equal keys
  // in that order.
  actions.emplace(now + delay.ticks, std::move(action));
}

void StartEventServices() {
  gBS->RaiseTpl = [](Tpl level) {
    Require(level >= current_level, "RaiseTpl lowers the task priority");
    return std::exchange(current_level, level);
  };
  gBS->RestoreTpl = [](Tpl level) {
    Require(level <= current_level, "RestoreTpl raises the task priority");
    current_level = level;
    // Runs what was held back while the level was high.
    Dispatch();
  };
  gBS->CreateEventEx = CreateEventEx;
  gBS->CreateEvent = [](EventType type, Tpl level, efi::EventNotify notify, void* context,
                        efi::Event* event) {
    return CreateEventEx(type, level, notify, context, nullptr, event);
  };
  gBS->CloseEvent = [](efi::Event event) {
    std::erase(queued, event);
    return events.erase(event) ? Status::Success : Status::InvalidParameter;
  };
  gBS->CheckEvent = [](efi::Event event) {
    const Status status = Poll(event);
    // Time passes after the poll, so an event that this step signals is seen by the next check.
    if (status == Status::NotReady) Advance(kPollTime);
    return status;
  };
  gBS->SignalEvent = SignalEvent;
  gBS->WaitForEvent = WaitForEvent;
  gBS->SetTimer = SetTimer;
  gBS->GetNextMonotonicCount = [](uint64_t* count) {
    static uint64_t last = 0;
    *count = ++last;
    return Status::Success;
  };
  gBS->Stall = [](size_t microseconds) { return Advance(Microseconds(microseconds)), Status::Success; };
  gBS->SetWatchdogTimer = [](size_t, uint64_t, size_t, const char16_t*) { return Status::Success; };
}

}  // namespace fake
