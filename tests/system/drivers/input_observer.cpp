// Logs when the firmware has taken a key or a pointer state, so that a test sends the next no sooner. It
// changes nothing of what is read.
#include <tuple>

#include "platform/base/scope.h"
#include "platform/protocols/key_code_input.h"
#include "platform/protocols/pointer_input.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace {

using namespace foyer;

// The members as they were before they were wrapped.
efi::SimpleTextInputProtocol gText;
efi::SimpleTextInputExProtocol gTextEx;
KeyCodeInputProtocol gKeyCode;
PointerInputProtocol gPointer;

// Foyer discards the keys behind one that it has read, until a read fails. A key counts as taken only then,
// or when the reader has not come back for some ticks.
constexpr int kTicksToWaitForDrain = 5;
int gDrainTicksLeft = 0;
bool gInKeyCodeRead = false;
Event gTicker;

void ReportKeyTaken() {
  gDrainTicksLeft = 0;
  Log("Observer: key taken");
}

void Tick() {
  if (gDrainTicksLeft > 0 && --gDrainTicksLeft == 0) ReportKeyTaken();
}

Status ReadKeyStroke(efi::SimpleTextInputProtocol* self, efi::InputKey* key) {
  const Status status = gText.ReadKeyStroke(self, key);
  if (!IsError(status)) ReportKeyTaken();
  return status;
}

Status ReadKeyStrokeEx(efi::SimpleTextInputExProtocol* self, efi::KeyData* key) {
  const Status status = gTextEx.ReadKeyStrokeEx(self, key);
  if (!IsError(status) && !gInKeyCodeRead) ReportKeyTaken();
  if (!IsError(status) && gInKeyCodeRead) gDrainTicksLeft = kTicksToWaitForDrain;
  return status;
}

Status ReadKey(KeyCodeInputProtocol* self, KeyRecord* key) {
  const ScopedValue reading(gInKeyCodeRead, true);
  const Status status = gKeyCode.ReadKey(self, key);
  if (IsError(status) && gDrainTicksLeft > 0) ReportKeyTaken();
  return status;
}

Status Update(PointerInputProtocol* self) {
  static std::tuple<uint32_t, uint32_t, PointerButton> reported;
  const Status status = gPointer.Update(self);
  auto state = reported;
  auto& [x, y, button] = state;
  uint32_t z = 0;
  gPointer.GetPosition(self, &x, &y, &z);
  gPointer.GetButton(self, &button);
  if (std::exchange(reported, state) != state) Log("Observer: pointer %u %u %u", x, y, button);
  return status;
}

bool gLoopAnnounced = false;

Status SetRange(PointerInputProtocol* self, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
  gLoopAnnounced = false;
  return gPointer.SetRange(self, left, top, right, bottom);
}

Status EndRound(void* pointer_device) {
  if (!std::exchange(gLoopAnnounced, true)) Log("Observer: setup is running");
  return gPointer.EndRound(pointer_device);
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  auto ticker = Event::Every(Milliseconds(50), Tick, efi::Tpl::Notify);
  auto* text_ex = HandleProtocol<efi::SimpleTextInputExProtocol>(gST->console_in_handle);
  if (!ticker || !text_ex) return Status::NotFound;
  gTicker = *std::move(ticker);

  gText.ReadKeyStroke = std::exchange(gST->con_in->ReadKeyStroke, ReadKeyStroke);
  gTextEx.ReadKeyStrokeEx = std::exchange(text_ex->ReadKeyStrokeEx, ReadKeyStrokeEx);
  if (auto* key_code = HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle))
    gKeyCode.ReadKey = std::exchange(key_code->ReadKey, ReadKey);
  if (auto* pointer = LocateProtocol<PointerInputProtocol>()) {
    gPointer = *pointer;
    pointer->Update = Update;
    pointer->SetRange = SetRange;
    pointer->EndRound = EndRound;
  }
  Log("Observer: watching");
  return Status::Success;
}
