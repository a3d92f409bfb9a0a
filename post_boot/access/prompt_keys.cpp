#include "post_boot/access/prompt_keys.h"

#include "engine/hooks.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols/simple_text_input.h"

namespace foyer {

void DrainKeysBeforePrompt() {
  HookPollPostHotKeys();
  if (auto* keyboard = gST->con_in) keyboard->Reset(keyboard, false);
}

void DiscardKeysForever() {
  constexpr Duration kPollPeriod = Milliseconds(50);
  // No notification may act on a key or draw over the message. Keyboard drivers run above this level.
  const RaisedTpl priority(efi::Tpl::Callback);
  for (efi::InputKey key;; Stall(kPollPeriod)) {
    if (auto* keyboard = gST->con_in) keyboard->ReadKeyStroke(keyboard, &key);
  }
}

}  // namespace foyer
