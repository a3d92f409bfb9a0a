#include "board/console/keyboard.h"

#include <optional>
#include <string>

#include "platform/protocols/key_code_input.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

using namespace foyer;

struct Lock {
  std::u16string password;
  std::u16string typed;
};

efi::SimpleTextInputExProtocol* gConsole;
std::optional<Lock> gLock;
Event gKeyWaiting;

void FeedLock(char16_t character) {
  if (character == u'\r') {
    if (std::exchange(gLock->typed, {}) == gLock->password) gLock.reset();
  } else if (character != 0 && gLock->typed.size() <= gLock->password.size()) {
    gLock->typed += character;
  }
}

// Gives the waiting keys to the lock, and says whether it is still closed.
bool StaysLocked() {
  const RaisedTpl exclusive(efi::Tpl::Notify);
  efi::KeyData key;
  while (gLock && !IsError(gConsole->ReadKeyStrokeEx(gConsole, &key))) FeedLock(key.key.character);
  return gLock.has_value();
}

Status Reset(KeyCodeInputProtocol*, bool extended_verification) {
  return gConsole->Reset(gConsole, extended_verification);
}

Status ReadKey(KeyCodeInputProtocol*, KeyRecord* record) {
  if (!record) return Status::InvalidParameter;
  *record = {};
  if (StaysLocked()) return Status::NotReady;

  efi::KeyData key;
  if (const Status status = gConsole->ReadKeyStrokeEx(gConsole, &key); IsError(status)) return status;
  *record = {key.key.scan_code, key.key.character, key.shift_state, key.toggle_state};
  return Status::Success;
}

void PollForKey() {
  if (!StaysLocked() && !IsError(gBS->CheckEvent(gConsole->wait_for_key))) gKeyWaiting.Signal();
}

KeyCodeInputProtocol gKeyCodeInput = {Reset, ReadKey, nullptr};

}  // namespace

Status InstallKeyCodeInput() {
  gConsole = HandleProtocol<efi::SimpleTextInputExProtocol>(gST->console_in_handle);
  if (!gConsole) return Status::NotFound;

  // One level below the console's own wait function, which can then run inside ours.
  auto waiting = Event::CreateWait(PollForKey, efi::Tpl::Callback);
  if (!waiting) return waiting.status();
  gKeyWaiting = *std::move(waiting);
  gKeyCodeInput.wait_for_key = gKeyWaiting.get();
  return InstallProtocol(gST->console_in_handle, gKeyCodeInput);
}

void LockKeyboard(std::u16string_view password) {
  const RaisedTpl exclusive(efi::Tpl::Notify);
  gLock = Lock{std::u16string(password), {}};
}

bool IsKeyboardLocked() { return gLock.has_value(); }

}  // namespace board
