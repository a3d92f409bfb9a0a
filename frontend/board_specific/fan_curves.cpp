#include "frontend/board_specific/fan_curves.h"

#include <algorithm>
#include <limits>

#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/chipset/fan_mode.h"
#include "frontend/board_specific/working_variable.h"
#include "platform/base/byte_reader.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/fan_chip_register.h"
#include "platform/protocols/fan_control.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

using namespace fan_register;

constexpr size_t kPresetCount = 2;
constexpr uint32_t kByteMax = std::numeric_limits<uint8_t>::max();

// The Standard curve that the board was tuned with, for each fan and preset, and how far the other two curves
// lie from it.
struct TunedCurve {
  std::array<uint8_t, kFanCurvePoints> temperatures;
  std::array<uint8_t, kFanCurvePoints - 1> duties;  // The last is full speed.
};
struct FanTuning {
  std::array<std::array<TunedCurve, kPresetCount>, kFanCount> standard;
  std::array<std::array<uint8_t, kFanCurvePoints>, kPresetCount> turbo_decrements;
  std::array<std::array<uint8_t, kFanCurvePoints>, kPresetCount> silent_increments;
};
static_assert(sizeof(FanTuning) == 74);

constexpr FanType kFanTypes[kFanCount] = {FanType::Cpu, FanType::Chassis1, FanType::Chassis2};
// The bytes of "SetupHWMFeatures" that say a fan can be driven in its second way.
constexpr size_t kFeatureBytes[kFanCount] = {0, 2, 3};
constexpr size_t kFeaturesSize = 7;

// The first preset's minimum duty is 20 %, the second's 60 %, unless the fan was tuned.
constexpr uint32_t kMinimumDuty[kPresetCount] = {51, 153};
constexpr FanCurveBlock kFullSpeedCurve = {
    {0, 100, 100, 100, 100}, {kFullFanDuty, kFullFanDuty, kFullFanDuty, kFullFanDuty, kFullFanDuty}};

// Where the fan controller keeps the processor's temperature offset, in degrees.
constexpr uint16_t kTemperatureOffsetRegister = 0x8290;

std::array<FanCurveRecord, kFanCount> working;
std::array<std::array<FanCurveRecord, kPresetCount>, kFanCount> presets;

FanCurveRecord InitialPreset(size_t fan, FanPreset preset) {
  const bool second = preset == FanPreset::Second;
  FanCurveRecord record;
  record.fan_type = kFanTypes[fan];
  record.programming = second ? FanProgramming::OneSlope : FanProgramming::TwoSlope;
  record.second_preset = second && kFanTypes[fan] != FanType::Cpu;
  record.full_speed = kFullSpeedCurve;
  record.minimum_duty = kMinimumDuty[static_cast<size_t>(preset)];
  return record;
}

uint32_t Byte(uint32_t value) { return std::min(value, kByteMax); }
uint32_t Less(uint32_t value, uint32_t amount) { return value > amount ? value - amount : 0; }

uint8_t ReadTemperatureOffset() {
  auto* const controller = LocateProtocol<FanControlProtocol>();
  uint64_t identity = 0;
  uint8_t offset = 0;
  if (!controller || IsError(controller->Identify(controller, &identity)) ||
      IsError(controller->ReadRegister(controller, kTemperatureOffsetRegister, &offset)))
    return 0;
  return offset;
}

std::optional<FanTuning> ReadFanTuning() {
  ByteReader in(FindWorkingBytes(kKFanConfigVariable));
  const auto tuning = in.Read<FanTuning>();
  return in.ok() ? std::optional(tuning) : std::nullopt;
}

FanPreset ChosenPreset(const FanSettings& settings, std::optional<uint8_t> feature) {
  if (settings.control == FanControl::SecondPreset) return FanPreset::Second;
  if ((settings.control == FanControl::Off || settings.control == FanControl::Automatic) && feature == 1)
    return FanPreset::Second;
  return FanPreset::First;
}

uint32_t MinimumDuty(FanPreset preset, FanCalibration state, std::optional<uint8_t> calibrated) {
  const FanCalibration wanted =
      preset == FanPreset::Second ? FanCalibration::SecondPreset : FanCalibration::FirstPreset;
  if (calibrated && state == wanted) return PercentToDuty(*calibrated);
  return kMinimumDuty[static_cast<size_t>(preset)];
}

void BuildCurves(FanCurveRecord& record, size_t fan, FanPreset preset, const FanTuning& tuning,
                 uint8_t temperature_offset) {
  const size_t kind = static_cast<size_t>(preset);
  const TunedCurve& tuned = tuning.standard[fan][kind];
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    const uint32_t duty = i + 1 < kFanCurvePoints ? tuned.duties[i] : kFullFanDuty;
    record.standard.temperatures[i] = tuned.temperatures[i];
    record.turbo.temperatures[i] = Less(tuned.temperatures[i], tuning.turbo_decrements[kind][i]);
    record.silent.temperatures[i] = Byte(tuned.temperatures[i] + tuning.silent_increments[kind][i]);
    record.standard.duties[i] = record.turbo.duties[i] = record.silent.duties[i] = duty;
  }
  if (kFanTypes[fan] != FanType::Cpu) return;
  // The processor reads warmer than it is by the offset.
  for (FanCurveBlock* block : {&record.standard, &record.turbo, &record.silent}) {
    block->temperatures[1] = Less(block->temperatures[1], temperature_offset);
    if (preset == FanPreset::First) block->temperatures[2] = Less(block->temperatures[2], temperature_offset);
  }
}

void BuildManualCurve(FanCurveRecord& record, const FanSettings& settings, FanPreset preset) {
  const size_t kind = static_cast<size_t>(preset);
  record.manual = {
      {record.manual_first_temperature, settings.lower_temperature[kind], settings.middle_temperature[kind],
       settings.upper_temperature, kManualTopTemperature},
      {record.minimum_duty, PercentToDuty(settings.lower_duty[kind]),
       PercentToDuty(settings.middle_duty[kind]), PercentToDuty(settings.upper_duty), kFullFanDuty}};
  ClampFanCurvePoints(record.manual.temperatures, record.manual_first_temperature);
}

FanCurveRecord& PresetOf(size_t fan, PresetSelector selector) {
  return presets[fan][selector == PresetSelector::First ? 0 : 1];
}

// ---- The chip.

class FanChannel {
 public:
  FanChannel(FanChipRegisterProtocol& chip, uint8_t channel) : chip_(chip), index_(channel - 1) {}

  void Set(FanRegister which, uint32_t value) const {
    chip_.Write(which.bank, which.Of(index_), Byte(value));
  }
  uint8_t Get(FanRegister which) const {
    uint8_t value = 0;
    chip_.Read(which.bank, which.Of(index_), &value);
    return value;
  }

  void ClearBends() const {
    Set(kBendSlope, 0);
    Set(kSecondBendSlope, 0);
    Set(kThirdBendSlope, 0);
  }

  // The chip takes the channel's registers together.
  void Commit() const {
    Set(kAutomatic, Get(kAutomatic) | kEnable);
    const FanRegister commit{kCommit.bank, kCommit.first, 0};
    chip_.Write(commit.bank, commit.first, Get(commit) | kEnable);
    chip_.Write(commit.bank, commit.first, Get(commit) & static_cast<uint8_t>(~kEnable));
  }

  void SetFanChannelFullSpeed() const {
    Set(kStopTemperature, kNeverStop);
    Set(kStartDuty, kFullFanDuty);
    ClearBends();
  }

  void ProgramFanTwoSlopes(const FanCurveBlock& curve) const {
    const auto& t = curve.temperatures;
    const auto& d = curve.duties;
    Set(kBendSlope, 0);
    Set(kStopTemperature, kNeverStop);
    Set(kStartTemperature, t[0]);
    Set(kFullSpeedTemperature, t[2]);
    Set(kStartDuty, d[0]);
    const uint8_t first = FanSlope(t[0], d[0], t[1], d[1]);
    Set(kSlope, first);
    Set(kHysteresis, 0);
    Set(kBendTemperature, t[1]);
    Set(kBendSource, 0);
    const uint8_t second = FanSlope(t[1], d[1], t[2], kFullFanDuty);
    Set(kBendSlope, static_cast<uint8_t>(second - first) | kEnable);
    Set(kSecondBendSlope, 0);
    Set(kThirdBendSlope, 0);
    Commit();
  }

  void ProgramFanOneSlope(const FanCurveBlock& curve) const {
    const auto& t = curve.temperatures;
    const auto& d = curve.duties;
    Set(kStopTemperature, kNeverStop);
    Set(kStartTemperature, t[0]);
    Set(kFullSpeedTemperature, t[1]);
    Set(kStartDuty, d[0]);
    Set(kSlope, FanSlope(t[0], d[0], t[1], kFullFanDuty));
    Set(kHysteresis, 0);
    ClearBends();
    Commit();
  }

  // Through points 1, 2 and 3; a curve that would bend downwards becomes one straight line.
  void ProgramFanManualCurve(const FanCurveBlock& curve) const {
    const auto& t = curve.temperatures;
    const auto& d = curve.duties;
    constexpr size_t kLow = 1, kMiddle = 2, kHigh = 3;
    uint8_t first = FanSlope(t[kLow], d[kLow], t[kMiddle], d[kMiddle]);
    const uint8_t second = FanSlope(t[kMiddle], d[kMiddle], t[kHigh], d[kHigh]);
    uint8_t bend = static_cast<uint8_t>(second - first);
    if (first > second && t[kHigh] > t[kLow]) {
      first = FanSlope(t[kLow], d[kLow], t[kHigh], d[kHigh]);
      bend = 0;
    }
    Set(kBendSlope, 0);
    Set(kStartTemperature, t[kLow]);
    Set(kFullSpeedTemperature, t[kHigh]);
    Set(kStartDuty, d[kLow]);
    Set(kSlope, (Get(kSlope) & kEnable) | first);
    Set(kBendTemperature, t[kMiddle]);
    Set(kBendSource, 0);
    Set(kBendSlope, (bend & kSlopeMask) | kEnable);
    Set(kSecondBendSlope, 0);
    Set(kThirdBendSlope, 0);
    Commit();
  }

 private:
  FanChipRegisterProtocol& chip_;
  size_t index_;
};

}  // namespace

std::span<FanCurveRecord, kFanCount> FanWorkingRecords() { return working; }

std::optional<size_t> FanIndex(FanType type) {
  const auto found = std::ranges::find(kFanTypes, type);
  if (found == std::end(kFanTypes)) return std::nullopt;
  return static_cast<size_t>(found - std::begin(kFanTypes));
}

FanSettings* FindFanSettings(size_t fan) {
  const std::span<uint8_t> bytes = FindWorkingBytes(kKFanVariable);
  if (fan >= kFanCount || bytes.size() < kFanCount * sizeof(FanSettings)) return nullptr;
  return reinterpret_cast<FanSettings*>(bytes.data()) + fan;
}

void ClampFanCurvePoints(std::array<uint32_t, kFanCurvePoints>& temperatures, uint32_t first) {
  auto& t = temperatures;
  t[0] = first;
  for (uint32_t i = 1; i < kFanCurvePoints; ++i) t[i] = std::max(t[i], first + kManualPointGap * (i - 1));
  t[4] = std::min(t[4], kManualTopTemperature);
  t[3] = std::min(t[3], t[4]);
  t[2] = std::min(t[2], Less(t[3], kManualPointGap));
  t[1] = std::min(t[1], Less(t[2], kManualPointGap));
}

uint8_t FanSlope(uint32_t from_temperature, uint32_t from_duty, uint32_t to_temperature, uint32_t to_duty) {
  constexpr int32_t kThousandths = 1000;
  constexpr int32_t kEighth = kThousandths / kSlopeUnits;
  const auto span = static_cast<int32_t>(Byte(to_temperature)) - static_cast<int32_t>(Byte(from_temperature));
  if (span <= 0) return kSlopeMask;
  const int32_t rise = static_cast<int32_t>(Byte(to_duty)) - static_cast<int32_t>(Byte(from_duty));
  const int32_t eighths = kSlopeUnits * (rise / span) + (kThousandths * rise / span) % kThousandths / kEighth;
  return static_cast<uint8_t>(std::clamp<int32_t>(eighths, 0, kSlopeMask));
}

void ProgramFanChannel(uint8_t channel, const FanCurveRecord& preset, FanProfile profile, bool fan_stop) {
  auto* const chip = LocateProtocol<FanChipRegisterProtocol>();
  if (!chip) return;
  const FanChannel registers(*chip, channel);
  switch (profile) {
    case FanProfile::Standard:
    case FanProfile::Silent:
    case FanProfile::Turbo:
      if (preset.programming == FanProgramming::TwoSlope)
        registers.ProgramFanTwoSlopes(*CurveOf(preset, profile));
      else
        registers.ProgramFanOneSlope(*CurveOf(preset, profile));
      return;
    case FanProfile::Manual:
      registers.ProgramFanManualCurve(preset.manual);
      // Only the chassis fans may stop, below the curve's second point.
      registers.Set(kStopTemperature,
                    channel > 1 && fan_stop ? preset.manual.temperatures[1] : uint32_t{kNeverStop});
      return;
    case FanProfile::FullSpeed:
      registers.SetFanChannelFullSpeed();
      return;
  }
}

void LoadFanData() {
  const auto calibrated = ReadVariableAs<FanCalibrateData>(kFanCalibrateDataVariable);
  FanCalibrateFlags states{};
  if (const auto read = ReadVariableAs<FanCalibrateFlags>(kFanCalibrateFlagVariable)) states = *read;
  const Bytes features = ReadVariable(kHwmFeaturesVariable).value_or(Bytes{});
  const uint8_t temperature_offset = ReadTemperatureOffset();
  gBoardInfo.controllable_fans = kFanCount;

  const std::optional<FanTuning> tuning = ReadFanTuning();
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    for (size_t kind = 0; kind < kPresetCount; ++kind)
      presets[fan][kind] = InitialPreset(fan, static_cast<FanPreset>(kind));
    const FanSettings* settings = FindFanSettings(fan);
    if (!settings || !tuning) {
      working[fan] = presets[fan][0];
      continue;
    }
    std::optional<uint8_t> feature;
    if (features.size() >= kFeaturesSize) feature = features[kFeatureBytes[fan]];
    const FanPreset chosen = ChosenPreset(*settings, feature);

    for (size_t kind = 0; kind < kPresetCount; ++kind) {
      const auto preset = static_cast<FanPreset>(kind);
      FanCurveRecord& record = presets[fan][kind];
      record.profile = settings->control == FanControl::Off ? FanProfile::FullSpeed
                                                            : static_cast<FanProfile>(settings->profile);
      if (kFanTypes[fan] == FanType::Cpu) {
        record.programming = FanProgramming::CpuOneSlope;
        record.fan_stop = 0;
      } else {
        record.fan_stop = preset == FanPreset::Second ? settings->allow_stop : 0;
      }
      if (preset == chosen)
        record.minimum_duty =
            MinimumDuty(preset, states[fan], calibrated ? std::optional((*calibrated)[fan]) : std::nullopt);
      BuildCurves(record, fan, preset, *tuning, temperature_offset);
      BuildManualCurve(record, *settings, preset);
    }
    working[fan] = presets[fan][static_cast<size_t>(chosen)];
  }
}

void CopyFanPresetCurve(FanType type, PresetSelector selector) {
  const std::optional<size_t> fan = FanIndex(type);
  if (!fan) return;
  working[*fan] = presets[*fan][selector == PresetSelector::Second ? 1 : 0];
  SetFanModeBit(*fan, selector == PresetSelector::Second);
}

void ApplyFanCurves(FanType type, FanProfile profile, const FanCurveBlock& manual, PresetSelector selector,
                    bool fan_stop) {
  const std::optional<size_t> fan = FanIndex(type);
  FanSettings* const settings = fan ? FindFanSettings(*fan) : nullptr;
  if (!settings || static_cast<uint32_t>(profile) >= kFanProfileCount) return;

  if (type == FanType::Cpu && selector == PresetSelector::CpuTwoSlope) {
    selector = PresetSelector::First;
    presets[*fan][0].programming = FanProgramming::TwoSlope;
  }
  const bool second = selector != PresetSelector::First;
  const size_t kind = second ? 1 : 0;
  FanCurveRecord& record = working[*fan];
  FanCurveRecord& preset = PresetOf(*fan, selector);

  if (profile != FanProfile::FullSpeed)
    settings->control = second ? FanControl::SecondPreset : FanControl::FirstPreset;
  record.profile = profile;
  if (profile == FanProfile::Manual) {
    if (type != FanType::Cpu && second) settings->allow_stop = record.fan_stop = fan_stop;
    preset.manual = record.manual = manual;
    settings->profile = static_cast<uint8_t>(FanProfile::Manual);
    const auto& t = manual.temperatures;
    const auto& d = manual.duties;
    settings->lower_temperature[kind] = static_cast<uint8_t>(Byte(t[1]));
    settings->middle_temperature[kind] = static_cast<uint8_t>(Byte(t[2]));
    settings->upper_temperature = static_cast<uint8_t>(std::min(t[3], kManualTopTemperature));
    settings->lower_duty[kind] =
        static_cast<uint8_t>(Byte(DutyToPercent(std::max(d[1], record.minimum_duty))));
    settings->middle_duty[kind] = static_cast<uint8_t>(Byte(DutyToPercent(d[2])));
    const uint32_t upper = DutyToPercent(d[3]);
    settings->upper_duty = static_cast<uint8_t>(
        d[3] >= record.minimum_duty && upper <= kHundredPercent ? upper : kHundredPercent);
  } else if (profile == FanProfile::FullSpeed) {
    settings->control = FanControl::Off;
  } else {
    settings->profile = static_cast<uint8_t>(profile);
  }

  const auto channel = static_cast<uint8_t>(*fan + 1);
  ProgramFanChannel(channel, preset, profile, type != FanType::Cpu && second && fan_stop);
}

}  // namespace foyer
