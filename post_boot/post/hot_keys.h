// The keys that count during POST: Del, F2 and '.' for setup, F8 for the boot menu, Tab to drop the logo, and
// those that Key#### variables bind to boot options.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/types.h"

namespace foyer {

// The boot option whose key was pressed.
inline std::optional<uint16_t> gHotKeyBootOption;

// Looks at the keys that are waiting, and records the first request in gEnterSetup or gBootFlow. Never waits.
void PollPostHotKeys(efi::Event timer, void* context);

// Polls every 500 ms from now on, until gPostKeyTimer is closed.
void StartPostHotKeyTimer();

// Loads all Key#### variables afresh, and tells the operating system that they are supported.
void LoadBootOptionHotKeys();

// Adds one Key#### variable, unless it is malformed or its boot option has changed since it was made.
void LoadBootOptionHotKey(std::u16string_view name);
void ClearBootOptionHotKeys();

}  // namespace foyer
