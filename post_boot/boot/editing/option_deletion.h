// Deleting a load option in setup. Like any other change it is stored by a save and undone by a discard.
#pragma once

#include <cstdint>

#include "platform/uefi/status.h"

namespace foyer {

// Take the option out of its table and working order, and tell the user. NotFound when there is no such
// option; Unsupported for a legacy boot option, which stands for hardware.
Status DeleteBootOption(uint16_t number);
Status DeleteDriverOption(uint16_t number);

// After a save: removes the deleted options' variables.
void CommitOptionDeletions();

// After a discard: puts the deleted options back.
void RevertOptionDeletions();

}  // namespace foyer
