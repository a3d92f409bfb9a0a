#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// The registers of the hardware-monitor chip.
struct FanChipRegisterProtocol {
  static constexpr Guid kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* reserved[4];
  void (*Read)(uint8_t bank, uint8_t index, uint8_t* value);
  void (*Write)(uint8_t bank, uint8_t index, uint8_t value);
};

// A register of the chip's automatic fan control, which each channel has one of.
struct FanRegister {
  uint8_t bank;
  uint8_t first;
  uint8_t stride;

  // Channels count from 0 here.
  constexpr uint8_t Of(size_t channel) const { return static_cast<uint8_t>(first + stride * channel); }
};

// Duties run from 0 to 255, and slopes are in eighths of a duty step per degree.
namespace fan_register {

inline constexpr FanRegister kStopTemperature{0, 0x60, 8};  // Or kNeverStop.
inline constexpr FanRegister kStartTemperature{0, 0x61, 8};
inline constexpr FanRegister kFullSpeedTemperature{0, 0x62, 8};
inline constexpr FanRegister kStartDuty{0, 0x63, 8};
inline constexpr FanRegister kSlope{0, 0x64, 8};
inline constexpr FanRegister kHysteresis{0, 0x65, 8};
inline constexpr FanRegister kBendTemperature{2, 0x10, 16};
inline constexpr FanRegister kBendSlope{2, 0x11, 16};  // With kEnable: what the slope changes by, signed.
inline constexpr FanRegister kBendSource{2, 0x13, 16};
inline constexpr FanRegister kSecondBendSlope{2, 0x15, 16};
inline constexpr FanRegister kThirdBendSlope{2, 0x19, 16};
inline constexpr FanRegister kAutomatic{0, 0x15, 1};  // With kEnable.
inline constexpr FanRegister kCommit{0, 0x0A, 0};     // A pulse of kEnable.

inline constexpr uint8_t kEnable = 0x80;
inline constexpr uint8_t kNeverStop = 0x80;
inline constexpr uint8_t kSlopeMask = 0x7F;
inline constexpr int kSlopeUnits = 8;
inline constexpr uint8_t kFullDuty = 0xFF;

}  // namespace fan_register

}  // namespace foyer
