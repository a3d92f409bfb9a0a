#include "board/hardware_monitor/fan_chip.h"

#include <algorithm>

namespace board {

using namespace fan_register;

void FanChip::SetLine(size_t channel, Point low, Point high) {
  const int slope = (high.duty - low.duty) * kSlopeUnits / std::max(high.temperature - low.temperature, 1);
  At(kStopTemperature, channel) = kNeverStop;
  At(kStartTemperature, channel) = static_cast<uint8_t>(low.temperature);
  At(kFullSpeedTemperature, channel) = static_cast<uint8_t>(high.temperature);
  At(kStartDuty, channel) = static_cast<uint8_t>(low.duty);
  At(kSlope, channel) = static_cast<uint8_t>(std::clamp<int>(slope, 0, kSlopeMask));
}

int FanChip::DutyAt(size_t channel, int temperature) {
  if (const uint8_t stop = At(kStopTemperature, channel); stop != kNeverStop && temperature < stop) return 0;
  if (temperature >= At(kFullSpeedTemperature, channel)) return kFullDuty;

  const auto above = [&](FanRegister limit) { return std::max(temperature - At(limit, channel), 0); };
  int rise = above(kStartTemperature) * (At(kSlope, channel) & kSlopeMask);
  if (const uint8_t bend = At(kBendSlope, channel); bend & kEnable) {
    // The bend changes the slope within its seven bits, so a large change is a fall.
    const int slope = At(kSlope, channel) & kSlopeMask;
    rise += above(kBendTemperature) * (((slope + bend) & kSlopeMask) - slope);
  }
  return std::clamp<int>(At(kStartDuty, channel) + rise / kSlopeUnits, 0, kFullDuty);
}

}  // namespace board
