// The fans' curves: two presets for each fan built from the setup variables, the working record of each, the
// choices written back into "KFan", and the hardware monitor's automatic fan control programmed to match.
#pragma once

#include <array>
#include <span>

#include "platform/protocols/fan_tuning.h"
#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer {

// Which of a fan's two presets: each belongs to one of its ways of control.
enum class FanPreset : uint8_t { First = 0, Second = 1 };
// What the fan page passes for a preset: the working record's programming form. CpuTwoSlope stands for the
// CPU fan's first preset, programmed with two slopes.
enum class PresetSelector : uint32_t { First = 0, Second = 1, CpuTwoSlope = 2 };

// How a fan is driven, by the first byte of its settings. Off runs it at full speed; Automatic takes the
// second preset where the board's monitor supports it.
enum class FanControl : uint8_t { Off = 0, Automatic = 1, SecondPreset = 2, FirstPreset = 3 };

// One fan's 18 bytes of "KFan". Temperatures are degrees and duties percent; of the pairs, the first belongs
// to the first preset.
struct FanSettings {
  FanControl control;
  uint8_t profile;  // Standard, Silent, Turbo or Manual; Full Speed is control Off.
  uint8_t reserved1[2];
  uint8_t low_limit;  // The slowest speed before a warning: (value + 1) x 100 RPM, with 0 for none.
  uint8_t upper_temperature;
  uint8_t upper_duty;
  std::array<uint8_t, 2> middle_temperature;
  std::array<uint8_t, 2> middle_duty;
  std::array<uint8_t, 2> lower_temperature;
  std::array<uint8_t, 2> lower_duty;
  uint8_t allow_stop;  // Of the second preset's manual curve.
  uint8_t reserved2[2];
};
static_assert(sizeof(FanSettings) == 18);

// The working "KFan", in place; null when setup has none or it is too short.
FanSettings* FindFanSettings(size_t fan);

// The highest temperature of a manual curve, and the least distance of its inner points from their
// successors.
inline constexpr uint32_t kManualTopTemperature = 75;
inline constexpr uint32_t kManualPointGap = 5;

// The working record of each fan, by FanIndex.
std::span<FanCurveRecord, kFanCount> FanWorkingRecords();
// Of a fan type; none for a number that names no fan.
std::optional<size_t> FanIndex(FanType type);

// Builds the presets and working records from the variables, and sets the board's fan count. Without the
// working values of "KFan" and "KFanConfig" the records keep their Full-speed curves and nothing else.
void LoadFanData();

// Makes a preset of the fan its working one. For a chassis fan it also switches the board's fan mode.
void CopyFanPresetCurve(FanType type, PresetSelector selector);

// Stores the choice in "KFan" and the records, and programs the fan's channel at once. `manual` is in degrees
// and duties. Nothing happens for an unknown type, or without the working "KFan".
void ApplyFanCurves(FanType type, FanProfile profile, const FanCurveBlock& manual, PresetSelector selector,
                    bool fan_stop);

// Keeps a manual curve's temperatures rising from `first` with gaps of 5 degrees, and at most 75.
void ClampFanCurvePoints(std::array<uint32_t, kFanCurvePoints>& temperatures, uint32_t first);

// The duty rise per degree from one point to another, in eighths, as the chip's slope register takes it:
// between 0 and 0x7F, and 0x7F for a step at one temperature.
uint8_t FanSlope(uint32_t from_temperature, uint32_t from_duty, uint32_t to_temperature, uint32_t to_duty);

// Channel 1 is the CPU fan's, 2 and 3 the chassis fans'. Each does nothing without the chip's registers.
void ProgramFanChannel(uint8_t channel, const FanCurveRecord& preset, FanProfile profile, bool fan_stop);

}  // namespace foyer
