#pragma once

#include "platform/uefi/types.h"

namespace foyer {

enum class SensorId : uint16_t {
  None = 0,
  CpuTemperature = 2401,
  BoardTemperature = 2403,
  CpuFan = 2405,
  ChassisFan1 = 2407,
  ChassisFan2 = 2409,
  CoreVoltage = 2411,
  Rail3V3 = 2413,
  Rail5V = 2415,
  Rail12V = 2417,
};

// A sensor that is not there reads as 0.
struct HwMonitorSensorProtocol {
  static constexpr Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;

  int32_t (*ReadTemperature)(SensorId);  // In tenths of a degree Celsius.
  int32_t (*ReadVoltage)(SensorId);      // In millivolts.
  int32_t (*ReadFanSpeed)(SensorId);     // In revolutions per minute.
};

}  // namespace foyer
