// Tells Foyer's summary page what the machine is made of.
#include "board/inventory/parts.h"
#include "platform/uefi/services.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::InstallInventory(); }
