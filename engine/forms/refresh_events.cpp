#include "engine/forms/refresh_events.h"

#include <atomic>
#include <memory>
#include <vector>

#include "engine/forms/callbacks.h"
#include "platform/uefi/event.h"

namespace foyer {
namespace {

struct RefreshEvent {
  ControlRecord control;
  Event event;
  std::atomic<bool> signalled = false;
};

// A notification touches only its own entry and the two atomics, unless nothing holds the refreshes back.
std::vector<std::unique_ptr<RefreshEvent>> gRefreshEvents;
std::atomic<int> gHolds = 0;
std::atomic<bool> gAnySignalled = false;

// One pass, so that a driver that signals its group from every callback cannot keep us here.
void RunSignalledRefreshes() {
  ++gHolds;
  gAnySignalled = false;
  for (size_t i = 0; i < gRefreshEvents.size(); ++i) {
    // With a copy: the driver's callback may lead to the event being closed.
    if (gRefreshEvents[i]->signalled.exchange(false))
      RefreshAndCallBack(ControlRecord(gRefreshEvents[i]->control));
  }
  --gHolds;
}

void RefreshControlEventNotify(RefreshEvent& entry) {
  entry.signalled = true;
  gAnySignalled = true;
  if (gHolds == 0) RunSignalledRefreshes();
}

}  // namespace

Status CreateRefreshEvent(const ControlRecord& control) {
  const ifr::Opcode group = control.opcode.FindDescendant(efi::IfrOp::RefreshId);
  if (!group) return Status::Unsupported;

  const RefreshHold hold;
  auto entry = std::make_unique<RefreshEvent>();
  entry->control = control;
  Result<Event> event = Event::OnGroup(Guid{group.As<efi::IfrGuid>().guid},
                                       [&signalled = *entry] { RefreshControlEventNotify(signalled); });
  if (!event) return Status::Unsupported;
  entry->event = std::move(*event);
  gRefreshEvents.push_back(std::move(entry));
  return Status::Success;
}

void CloseRefreshEvents(HiiHandle handle) {
  const RefreshHold hold;
  std::erase_if(gRefreshEvents, [&](const auto& entry) { return entry->control.hii_handle == handle; });
}

void CloseRefreshEvents() {
  const RefreshHold hold;
  gRefreshEvents.clear();
}

RefreshHold::RefreshHold() { ++gHolds; }

RefreshHold::~RefreshHold() {
  if (--gHolds == 0 && gAnySignalled) RunSignalledRefreshes();
}

}  // namespace foyer
