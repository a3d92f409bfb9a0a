#pragma once

#include <optional>

#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/uefi/status.h"

namespace board {

// Installs simulated sensors, regulators and a fan controller, and answers requests for fan tuning. A fan's
// speed follows the curve in the controller's registers. The second chassis fan is not connected.
// Installing again starts from the simulation's own readings.
efi::Status InstallHardwareMonitor();

// For tests: a sensor reads `value` (in its protocol's unit) in place of the simulation, until it is given
// nullopt or the monitor is installed again. A fan's speed set so does not follow its curve.
void OverrideSensor(foyer::SensorId sensor, std::optional<int32_t> value);

}  // namespace board
