#pragma once

#include <string_view>

#include "platform/uefi/status.h"

namespace board {

// Installs the key-code input protocol on the console-input handle, over that handle's extended text input.
efi::Status InstallKeyCodeInput();

// Has that protocol withhold all keys until the password and Enter are typed.
void LockKeyboard(std::u16string_view password);
bool IsKeyboardLocked();

}  // namespace board
