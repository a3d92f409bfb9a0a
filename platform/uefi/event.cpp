#include "platform/uefi/event.h"

#include <algorithm>

namespace foyer {

struct Event::State final : RefCounted {
  static void Run(efi::Event, void* context) {
    const RefPtr<State> state = static_cast<State*>(context);  // The notification may close its own event.
    state->notify();
  }

  efi::Event event = nullptr;
  void* registration = nullptr;
  Notify notify;
};

void Stall(Duration duration) { gBS->Stall(duration.ticks / Microseconds(1).ticks); }

Event::Event() = default;
Event::Event(Event&&) noexcept = default;
Event::~Event() { Close(); }

Event& Event::operator=(Event&& other) noexcept {
  if (this != &other) {
    Close();
    state_ = std::move(other.state_);
  }
  return *this;
}

Result<Event> Event::Make(efi::EventType type, Notify notify, efi::Tpl level, const Guid* group) {
  auto state = MakeRef<State>();
  state->notify = std::move(notify);
  const efi::EventNotify run = state->notify ? State::Run : nullptr;
  if (const Status status = gBS->CreateEventEx(type, level, run, state.get(), group, &state->event);
      IsError(status))
    return status;
  Event event;
  event.state_ = std::move(state);
  return event;
}

Result<Event> Event::MakeTimer(efi::TimerDelay kind, Duration duration, Notify notify, efi::Tpl level) {
  const auto type = notify ? efi::EventType::TimerNotifySignal : efi::EventType::Timer;
  auto timer = Make(type, std::move(notify), level);
  if (!timer) return timer;
  if (const Status status = timer->SetTimer(kind, duration); IsError(status)) return status;
  return timer;
}

Result<Event> Event::Create(Notify notify, efi::Tpl level) {
  const auto type = notify ? efi::EventType::NotifySignal : efi::EventType::Plain;
  return Make(type, std::move(notify), level);
}

Result<Event> Event::CreateWait(Notify poll, efi::Tpl level) {
  return Make(efi::EventType::NotifyWait, std::move(poll), level);
}

Result<Event> Event::Every(Duration period, Notify notify, efi::Tpl level) {
  return MakeTimer(efi::TimerDelay::Periodic, period, std::move(notify), level);
}

Result<Event> Event::After(Duration delay, Notify notify, efi::Tpl level) {
  return MakeTimer(efi::TimerDelay::Relative, delay, std::move(notify), level);
}

Result<Event> Event::OnGroup(const Guid& group, Notify notify, efi::Tpl level) {
  return Make(efi::EventType::NotifySignal, std::move(notify), level, &group);
}

Result<Event> Event::OnProtocol(const Guid& protocol, Notify notify, efi::Tpl level) {
  auto event = Create(std::move(notify), level);
  if (!event) return event;
  const Status status = gBS->RegisterProtocolNotify(&protocol, event->get(), &event->state_->registration);
  if (IsError(status)) return status;
  return event;
}

efi::Event Event::get() const { return state_ ? state_->event : nullptr; }

bool Event::Check() const { return state_ && gBS->CheckEvent(get()) == Status::Success; }

void Event::Signal() const {
  if (state_) gBS->SignalEvent(get());
}

Status Event::SetTimer(efi::TimerDelay kind, Duration duration) const {
  return gBS->SetTimer(get(), kind, duration.ticks);
}

efi::Handle Event::NextArrival() const {
  if (!state_) return nullptr;
  efi::Handle handle = nullptr;
  size_t size = sizeof(handle);
  const Status status = gBS->LocateHandle(efi::LocateSearchType::ByRegisterNotify, nullptr,
                                          state_->registration, &size, &handle);
  return IsError(status) ? nullptr : handle;
}

void Event::Close() {
  if (const RefPtr<State> state = std::move(state_)) gBS->CloseEvent(state->event);
}

Status SignalEventGroup(const Guid& group) {
  const auto member = Event::OnGroup(group, [] {});
  if (member) member->Signal();
  return member.status();
}

efi::Tpl CurrentTpl() {
  const efi::Tpl level = gBS->RaiseTpl(efi::Tpl::HighLevel);
  gBS->RestoreTpl(level);
  return level;
}

RaisedTpl::RaisedTpl(efi::Tpl level) : previous_(gBS->RaiseTpl(std::max(level, CurrentTpl()))) {}

RaisedTpl::~RaisedTpl() { gBS->RestoreTpl(previous_); }

ApplicationTpl::ApplicationTpl() : previous_(gBS->RaiseTpl(efi::Tpl::HighLevel)) {
  gBS->RestoreTpl(efi::Tpl::Application);
}

ApplicationTpl::~ApplicationTpl() {
  gBS->RaiseTpl(efi::Tpl::HighLevel);
  gBS->RestoreTpl(previous_);
}

}  // namespace foyer
