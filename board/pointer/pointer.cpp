// The pointer-input protocol, fed by all the USB mice and tablets that are attached, if any.
#include "board/pointer/pointer_queue.h"
#include "board/pointer/usb_pointers.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

using namespace foyer;
using Self = PointerInputProtocol;

constexpr uint32_t kMaxSpeed = 4 * kNormalPointerSpeed;
constexpr uint32_t kMaxCoordinate = 0xFFFF;

PointerQueue gQueue;
bool gFollowing = false;
PointerMode gMode = PointerMode::On;

// Keeps reports out while the queue is being changed.
RaisedTpl HoldReports() { return RaisedTpl(efi::Tpl::Notify); }

void OnReport(const PointerReport& report) {
  if (!gFollowing) return;
  const auto hold = HoldReports();
  gQueue.Add(gMode == PointerMode::Off ? PointerReport{.x = report.x, .y = report.y} : report);
}

Status Reset(Self*) {
  const auto hold = HoldReports();
  gQueue.Clear();
  return Status::Success;
}

Status Update(Self*) {
  const auto hold = HoldReports();
  gQueue.Advance();
  return Status::Success;
}

Status Resume(Self*) {
  gFollowing = true;
  return Status::Success;
}

Status Suspend(Self* self) {
  gFollowing = false;
  return Reset(self);
}

Status SetRange(Self* self, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
  if (left >= right || top >= bottom || right > kMaxCoordinate || bottom > kMaxCoordinate)
    return Status::InvalidParameter;
  const auto hold = HoldReports();
  gQueue.SetRange(left, top, right, bottom);
  return Resume(self);
}

Status GetPosition(Self*, uint32_t* x, uint32_t* y, uint32_t* z) {
  if (!x || !y) return Status::InvalidParameter;
  *x = gQueue.current().x;
  *y = gQueue.current().y;
  if (z) *z = 0;
  return Status::Success;
}

Status SetSpeed(Self*, uint32_t speed) {
  if (speed == 0 || speed > kMaxSpeed) return Status::InvalidParameter;
  gQueue.SetSpeed(speed);
  return Status::Success;
}

Status GetButton(Self*, PointerButton* button) {
  if (!button) return Status::InvalidParameter;
  *button = gQueue.current().button;
  return Status::Success;
}

Status SetMode(Self* self, PointerMode mode) {
  gMode = mode;
  return mode == PointerMode::Off ? Reset(self) : Status::Success;
}

bool IsBusy(Self*) {
  const auto hold = HoldReports();
  return gQueue.busy();
}

// Reports arrive by themselves, so there is nothing to do between rounds.
Status EndRound(void*) { return Status::Success; }

PointerInputProtocol gPointerInput = {
    .Reset = Reset,
    .Update = Update,
    .SetRange = SetRange,
    .Resume = Resume,
    .Suspend = Suspend,
    .GetPosition = GetPosition,
    .SetSpeed = SetSpeed,
    .GetButton = GetButton,
    .Stop = Suspend,
    .SetMode = SetMode,
    .IsBusy = IsBusy,
    .EndRound = EndRound,
};

Status Install() {
  if (const Status status = InstallProtocol(gPointerInput); IsError(status)) return status;
  // Setup needs the protocol even when nothing will ever move the pointer.
  if (const Status status = InstallUsbPointerDriver(OnReport); IsError(status))
    Log("Pointer: no USB driver: %r", status);
  return Status::Success;
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::Install(); }
