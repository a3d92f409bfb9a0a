// The BIOS update tool inside the graphical setup. It builds its page and returns; the main loop then runs
// it.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Opens the tool; in the flash-update boot mode it writes the platform's capsule at once. Gives the status of
// clearing the request to open it.
Status KzFlashEnter();

// Writes the platform's capsule without a question; says "Update failed!" when there is none or it is
// refused.
void KzFlashFromCapsule();

}  // namespace foyer
