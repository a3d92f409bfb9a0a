#pragma once

#include "platform/uefi/status.h"

namespace board {

// Installs the protocols that describe processor, clocks, memory and chipset. The processor's name and speed
// and the size of the memory are the machine's own; the modules, their speed and their profile are simulated.
efi::Status InstallInventory();

}  // namespace board
