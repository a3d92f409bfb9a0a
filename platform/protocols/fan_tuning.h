// Fan tuning: Foyer asks for it, and the board answers in two variables.
#pragma once

#include <array>

#include "platform/protocols/board_variables.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The processor's fan and two chassis fans.
inline constexpr size_t kFanCount = 3;

// The request is a null interface under this GUID.
inline constexpr Guid kFanTuningRequestGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

// The lowest duty at which each fan still turns, in percent.
inline constexpr VariableName kFanCalibrateDataVariable{u"FanCalibrateData",
                                                        "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid};
using FanCalibrateData = std::array<uint8_t, kFanCount>;

// The preset that this duty was measured for.
enum class FanCalibration : uint32_t { None, SecondPreset, FirstPreset };
inline constexpr VariableName kFanCalibrateFlagVariable{u"FanCalibrateFlag", kSetupVariable.guid};
using FanCalibrateFlags = std::array<FanCalibration, kFanCount>;

}  // namespace foyer
