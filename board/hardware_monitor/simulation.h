#pragma once

#include "platform/uefi/status.h"

namespace board {

// Installs simulated sensors, regulators and a fan controller, and answers requests for fan tuning. A fan's
// speed follows the curve in the controller's registers. The second chassis fan is not connected.
efi::Status InstallHardwareMonitor();

}  // namespace board
