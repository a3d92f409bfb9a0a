// Sensors and fans, which QEMU does not have.
#include "board/hardware_monitor/simulation.h"
#include "platform/uefi/services.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return board::InstallHardwareMonitor(); }
