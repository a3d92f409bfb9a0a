// The one road into the graphical setup: graphics up, the fixed windows, the page set or the update tool, the
// main loop, and the reset when one is pending. RunGraphicalSetup and SignalSetupEnter are declared in the
// upcalls of the engine and of POST.
#pragma once

#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/types.h"

namespace foyer {

Status StartGraphicalSetup();
// The first mode 1024 pixels wide, whatever its height; the current one when there is none.
void SetSetupGraphicsMode();
void LoadSetupFonts();
void TeardownSetupGui();
// Puts back the language and the page that setup was entered with.
void RestoreEntryState();

inline efi::GraphicsOutputProtocol* gSetupGraphicsOutput = nullptr;

}  // namespace foyer
