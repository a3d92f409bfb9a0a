/*
 * Answers the pointer protocol from gPointer, where a test sets position, button and busy state
 * and finds the range, the mode and the noted calls.
 */
#include "tests/support/firmware/pointer.h"

#include "platform/uefi/protocol.h"

namespace fake {
namespace {

// One generic lambda converts to function pointers with different parameters, so it can serve
// several members.
constexpr auto kAccept = [](auto...) { return Status::Success; };

Status Update(PointerInputProtocol*) {
  // The hook may change gPointer, and position or button calls made afterwards show the new state.
  if (gPointer.on_update) gPointer.on_update();
  return Status::Success;
}

Status SetRange(PointerInputProtocol*, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
  gPointer.range = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                    static_cast<int>(bottom)};
  return Status::Success;
}

Status GetPosition(PointerInputProtocol*, uint32_t* x, uint32_t* y, uint32_t* z) {
  *x = gPointer.position.x;
  *y = gPointer.position.y;
  *z = 0;
  return Status::Success;
}

// A button held in gPointer is reported just while the mode is On.
Status GetButton(PointerInputProtocol*, PointerButton* button) {
  *button = gPointer.mode == PointerMode::On ? gPointer.button : PointerButton::None;
  return Status::Success;
}

// Notes the call under `name`.
template <const char* kName>
Status HandOver(PointerInputProtocol*) {
  gPointer.hand_overs.emplace_back(kName);
  return Status::Success;
}
// Named arrays, because a string literal can't be a template argument.
constexpr char kReset[] = "Reset";
constexpr char kSuspend[] = "Suspend";
constexpr char kStop[] = "Stop";
constexpr char kResume[] = "Resume";

PointerInputProtocol protocol = {
    .Reset = HandOver<kReset>,
    .Update = Update,
    .SetRange = SetRange,
    .Resume = HandOver<kResume>,
    .Suspend = HandOver<kSuspend>,
    .GetPosition = GetPosition,
    .SetSpeed = kAccept,
    .GetButton = GetButton,
    .Stop = HandOver<kStop>,
    .SetMode = [](auto*, PointerMode mode) { return gPointer.mode = mode, Status::Success; },
    .IsBusy = [](auto*) { return gPointer.busy; },
    .EndRound = kAccept,
};

}  // namespace

void InstallPointer() {
  // A protocol already present is kept, so calling this repeatedly installs it once.
  if (!LocateProtocol<PointerInputProtocol>()) InstallProtocol(protocol);
}

}  // namespace fake
