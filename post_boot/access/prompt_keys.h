// The keyboard around a password prompt.
#pragma once

namespace foyer {

// Lets the POST hot keys that are waiting count, and drops the rest, so that none lands in the password.
void DrainKeysBeforePrompt();

// Halts the machine. The keyboard stays alive, so that Ctrl+Alt+Del still resets it.
[[noreturn]] void DiscardKeysForever();

}  // namespace foyer
