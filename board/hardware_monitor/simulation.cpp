#include "board/hardware_monitor/simulation.h"

#include <cstdlib>
#include <map>

#include "board/forms/stored_field.h"
#include "board/hardware_monitor/fan_chip.h"
#include "forms/names.h"
#include "platform/protocols/fan_control.h"
#include "platform/protocols/fan_tuning.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/protocols/voltage_source.h"
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

namespace saved = field::KFan;
using fan_register::kFullDuty;

constexpr int kTenths = 10;
constexpr int kPercent = 100;
constexpr int kCpuTenths = 420;
constexpr int kBoardTenths = 330;
constexpr int kSwingSeconds = 30;
constexpr int kSwingTenthsPerSecond = 2;

constexpr uint8_t kControlOff = 0;
constexpr uint8_t kControlDc = 2;
constexpr uint8_t kManualProfile = 3;
constexpr FanChip::Point kStandardLow{30, 51};
constexpr FanChip::Point kStandardHigh{70, kFullDuty};

struct Fan {
  SensorId sensor;
  int top_speed;
  uint8_t lowest_duty_percent;
  StoreField control, profile, low_temperature, low_duty, high_temperature, high_duty;
};
constexpr Fan kFans[kFanCount] = {
    {SensorId::CpuFan, 2400, 18, saved::kCpuControl, saved::kCpuProfile, saved::kCpuLowerTemperature,
     saved::kCpuLowerDuty, saved::kCpuUpperTemperature, saved::kCpuUpperDuty},
    {SensorId::ChassisFan1, 1800, 24, saved::kChassis1Control, saved::kChassis1Profile,
     saved::kChassis1LowerTemperature, saved::kChassis1LowerDuty, saved::kChassis1UpperTemperature,
     saved::kChassis1UpperDuty},
    {SensorId::ChassisFan2, 0, 0, saved::kChassis2Control, saved::kChassis2Profile,
     saved::kChassis2LowerTemperature, saved::kChassis2LowerDuty, saved::kChassis2UpperTemperature,
     saved::kChassis2UpperDuty},
};

constexpr struct {
  SensorId sensor;
  int32_t millivolts;
} kRails[] = {{SensorId::CoreVoltage, 1208},
              {SensorId::Rail3V3, 3312},
              {SensorId::Rail5V, 5040},
              {SensorId::Rail12V, 12096}};

FanChip chip;
std::map<SensorId, int32_t> overrides;

std::optional<int32_t> Overridden(SensorId sensor) {
  const auto found = overrides.find(sensor);
  return found == overrides.end() ? std::nullopt : std::optional(found->second);
}

// The processor warms up and cools down by a few degrees every minute.
int32_t ReadTemperature(SensorId sensor) {
  if (const std::optional<int32_t> value = Overridden(sensor)) return *value;
  if (sensor != SensorId::CpuTemperature) return sensor == SensorId::BoardTemperature ? kBoardTenths : 0;
  efi::Time now{};
  gRT->GetTime(&now, nullptr);
  return kCpuTenths + std::abs(now.second - kSwingSeconds) * kSwingTenthsPerSecond;
}

int32_t ReadVoltage(SensorId sensor) {
  if (const std::optional<int32_t> value = Overridden(sensor)) return *value;
  for (const auto& rail : kRails)
    if (rail.sensor == sensor) return rail.millivolts;
  return 0;
}

int32_t ReadFanSpeed(SensorId sensor);
HwMonitorSensorProtocol sensors{ReadTemperature, ReadVoltage, ReadFanSpeed};

// Every fan follows the processor's temperature.
int32_t ReadFanSpeed(SensorId sensor) {
  if (const std::optional<int32_t> value = Overridden(sensor)) return *value;
  const int temperature = sensors.ReadTemperature(SensorId::CpuTemperature) / kTenths;
  for (size_t channel = 0; channel < kFanCount; ++channel)
    if (kFans[channel].sensor == sensor)
      return kFans[channel].top_speed * chip.DutyAt(channel, temperature) / kFullDuty;
  return 0;
}

FanChip::Point SavedPoint(const StoreField& temperature, const StoreField& percent) {
  return {static_cast<int>(ReadStoredField(temperature)),
          static_cast<int>(ReadStoredField(percent) * kFullDuty / kPercent)};
}

void StartFans() {
  for (size_t channel = 0; channel < kFanCount; ++channel) {
    const Fan& fan = kFans[channel];
    if (ReadStoredField(fan.control) == kControlOff)
      chip.SetLine(channel, {0, kFullDuty}, kStandardHigh);
    else if (ReadStoredField(fan.profile) == kManualProfile)
      chip.SetLine(channel, SavedPoint(fan.low_temperature, fan.low_duty),
                   SavedPoint(fan.high_temperature, fan.high_duty));
    else
      chip.SetLine(channel, kStandardLow, kStandardHigh);
  }
}

void TuneFans() {
  FanCalibrateData duties{};
  FanCalibrateFlags states{};
  for (size_t channel = 0; channel < kFanCount; ++channel) {
    const Fan& fan = kFans[channel];
    if (fan.top_speed == 0) continue;
    duties[channel] = fan.lowest_duty_percent;
    states[channel] = ReadStoredField(fan.control) == kControlDc ? FanCalibration::SecondPreset
                                                                 : FanCalibration::FirstPreset;
  }
  Status status = WriteVariable(kFanCalibrateDataVariable, kStoredBootOnly, BytesOf(duties));
  if (!IsError(status)) status = WriteVariable(kFanCalibrateFlagVariable, kStoredBootOnly, BytesOf(states));
  Log("Hardware monitor: fan tuning: %r", status);
}

FanChipRegisterProtocol registers{
    .Read =
        [](uint8_t bank, uint8_t index, uint8_t* value) {
          const uint8_t* cell = chip.Register(bank, index);
          *value = cell ? *cell : 0;
        },
    .Write =
        [](uint8_t bank, uint8_t index, uint8_t value) {
          if (uint8_t* cell = chip.Register(bank, index)) *cell = value;
        },
};

// Every register reads as 0: no temperature offset, and a platform type whose memory controller Foyer leaves
// alone.
FanControlProtocol controller{
    .ReadRegister = [](FanControlProtocol*, uint16_t, uint8_t* value) { return *value = 0, Status::Success; },
    .Identify = [](FanControlProtocol*, uint64_t* identity) { return *identity = 0, Status::Success; },
};

template <uint64_t kMillivolts>
VoltageSourceProtocol steady{[](uint64_t* reading) { *reading = kMillivolts; }};
VoltageSourceProtocol core{[](uint64_t* reading) { *reading = sensors.ReadVoltage(SensorId::CoreVoltage); }};

}  // namespace

void OverrideSensor(SensorId sensor, std::optional<int32_t> value) {
  if (value)
    overrides[sensor] = *value;
  else
    overrides.erase(sensor);
}

Status InstallHardwareMonitor() {
  using Source = VoltageSourceProtocol;
  const std::pair<Guid, void*> protocols[] = {
      {HwMonitorSensorProtocol::kGuid, &sensors},
      {FanChipRegisterProtocol::kGuid, &registers},
      {FanControlProtocol::kGuid, &controller},
      {Source::kCore, &core},
      {Source::kSoc, &steady<1025>},
      {Source::kDram, &steady<1200>},
      {Source::kStandby, &steady<1050>},
      {Source::kChipset, &steady<2500>},
      {Source::kPll, &steady<1800>},
      {Source::kTermination, &steady<600>},
      {Source::kDramActivation, &steady<2500>},
      {Source::kPhy, &steady<900>},
  };
  overrides.clear();
  StartFans();
  static const auto tuning = Event::OnProtocol(kFanTuningRequestGuid, TuneFans);
  efi::Handle handle = nullptr;
  for (const auto& [guid, interface] : protocols)
    if (const Status status = InstallProtocol(handle, guid, interface); IsError(status)) return status;
  return Status::Success;
}

}  // namespace board
