// Logs each record of the key-code protocol. F9 locks the keyboard with the password "open".
#include "platform/protocols/console_control.h"
#include "platform/protocols/key_code_input.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

using namespace foyer;

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  auto* keys = HandleProtocol<KeyCodeInputProtocol>(gST->console_in_handle);
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  if (!keys || !control) return Status::NotFound;
  Log("Keys: ready");
  for (size_t index = 0; !IsError(gBS->WaitForEvent(1, &keys->wait_for_key, &index));) {
    for (KeyRecord key; !IsError(keys->ReadKey(keys, &key));) {
      Log("Key %X %X %X", key.scan_code, uint32_t{key.character}, key.shift_state.bits());
      if (key.scan_code == efi::ScanCode::F9) control->LockStdIn(control, u"open");
    }
  }
  return Status::Aborted;
}
