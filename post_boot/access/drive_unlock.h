// Asking at POST for the passwords of locked drives.
#pragma once

#include <cstdint>

#include "platform/protocols/drive_security.h"

namespace foyer {

// From now on, asks whenever storage drivers announce drives, and connects them afterwards. Returns 0.
uint8_t RegisterHddSecurityNotify();

// Asks once per boot for each drive that is locked, then brings the POST screen back.
void PromptLockedHdds();

// Three tries at the user password, then the master password, five tries in all. The boot goes on either way.
void PromptHddPassword(HddSecurityDeviceRecord& drive);

}  // namespace foyer
