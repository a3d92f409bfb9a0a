// The BIOS update tool inside the graphical setup. It builds its page and returns; the main loop then runs
// it.
#pragma once

#include "platform/uefi/types.h"
#include "update/bios_update.h"

namespace foyer {

// Opens the tool; in the flash-update boot mode it writes the platform's capsule at once. Gives the status of
// clearing the request to open it.
Status KzFlashEnter();

// Writes the platform's capsule without a question; says "Update failed!" when there is none or it is
// refused.
void KzFlashFromCapsule();

// What the internet update borrows of the tool: its page and its dialogs for the write, the success sequence,
// and the internet button, which says whether a connection is up.
UpdateDialogs& UpdateToolDialogs();
// Shows the tool's page, ready for the next choice after a write that failed.
void ActivateUpdateTool();
[[noreturn]] void FinishUpdate();
void ShowInternetOnline(bool online);

}  // namespace foyer
