/*
 * Turns readings of the clocks, the hardware monitor, the DRAM voltage source and the DIMM records
 * into the short coloured strings that the board pages show. A request goes from GetBoardInfoText
 * through BuildInfoText to GetBoardSensorValue, which picks the protocol and the sensor; the
 * number comes back to be formatted, compared with its limits and cut to the text length. No
 * reading is kept here: the protocol is located again for each number, and a missing one reads as
 * 0 instead of failing. InitBoardInfo prepares the fan data and the storage port list before the
 * pages ask for them.
 */
#include "frontend/board_specific/board_info.h"

#include <cstring>

#include <algorithm>
#include <array>

#include "build_settings.h"
#include "frontend/board_specific/fan_curves.h"
#include "frontend/board_specific/working_variable.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/firmware_version.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/clock_info.h"
#include "platform/protocols/dimm_info.h"
#include "platform/protocols/hw_monitor_sensor.h"
#include "platform/protocols/memory_profile.h"
#include "platform/protocols/processor_name.h"
#include "platform/protocols/vendor_var_cache.h"
#include "platform/protocols/voltage_source.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

// The version is shown in two parts of two digits.
constexpr size_t kVersionPart = 2;

// Divisors for fixed-point readings: the clock arrives in tenths of a MHz, temperatures in tenths
// of a degree, the ratio in thousandths, and a fan's low limit counts in steps of 100 RPM.
constexpr int64_t kTenths = 10;
constexpr int64_t kThousandths = 1000;
constexpr int64_t kMillivolts = 1000;
constexpr int64_t kRpmStep = 100;

// A long processor name breaks at a space, so that its second part has its own line.
constexpr size_t kNameLineLength = 38;

constexpr std::u16string_view kDegrees = u"\u00B0C";
constexpr std::u16string_view kNotAvailable = u"N/A";

// Indexed by the slot number of GetDimmSlotText, so slot 2 is DIMM_B1; the array's size is also
// that method's bound.
constexpr std::array<std::u16string_view, 4> kDimmSlotNames = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1",
                                                               u"DIMM_B2"};

constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
// Clears the stepping in the low four bits, so that all steppings of one model compare equal.
constexpr uint32_t kFamilyModelMask = 0xFF0FF0;
constexpr uint32_t kNoPowerSavingSignature = 0x800F80;

// A reading, and the range outside which it shows red.
struct Limits {
  // Both ends belong to the range. An end that is not given stays at the type's extreme, so a
  // limit with `high` alone cannot turn a low reading red.
  int64_t low = INT64_MIN;
  int64_t high = INT64_MAX;
  bool Within(int64_t value) const { return value >= low && value <= high; }
};

// `reading` is a position in the array below, and GetBoardSensorValue passes 0 to 4 to match its
// order. Reordering the array without changing those calls would swap the numbers without any
// error; there is no bounds check.
int64_t ReadClock(size_t reading) {
  const auto* clocks = LocateProtocol<ClockInfoProtocol>();
  if (!clocks) return 0;
  const int32_t readings[] = {clocks->processor_mhz, clocks->reference_tenth_mhz, clocks->ratio_thousandths,
                              clocks->memory_mhz, clocks->memory_megabytes};
  return readings[reading];
}

// `reading` is a pointer to one of the protocol's member functions, so voltages, temperatures and
// fan speeds share one lookup and one fallback to 0.
template <typename Reading>
int64_t ReadMonitor(Reading reading, SensorId sensor) {
  auto* const monitor = LocateProtocol<HwMonitorSensorProtocol>();
  return monitor ? (monitor->*reading)(sensor) : 0;
}

int64_t ReadDramVoltage() {
  auto* const source = LocateProtocol<DramVoltageProtocol>();
  // Starts at 0 so that a missing source reads as 0 mV.
  uint64_t millivolts = 0;
  if (source) source->Read(&millivolts);
  return static_cast<int64_t>(millivolts);
}

std::string_view Version() { return kFirmwareVersion; }

// The fraction is padded to three digits, without which 1050 mV would read as 1.50 V instead of
// 1.050 V.
std::u16string VoltageText(int64_t millivolts) {
  return Format(u"%d.%03d V", millivolts / kMillivolts, millivolts % kMillivolts);
}

// Drops the zeros at the end of the fraction but keeps those at its start: 36000 gives "36x",
// 36250 gives "36.25x" and 36050 gives "36.05x". A fraction of 0 leaves early, so the search for a
// last non-zero digit finds one.
std::u16string RatioText(int64_t thousandths) {
  const int64_t fraction = thousandths % kThousandths;
  if (fraction == 0) return Format(u"%dx", thousandths / kThousandths);
  std::u16string digits = Format(u"%03d", fraction);
  digits.erase(digits.find_last_not_of(u'0') + 1);
  return Format(u"%d.%sx", thousandths / kThousandths, digits);
}

// Readings outside these show in red: millivolts, and degrees Celsius. The rails may be 10 % off their
// nominal voltage.
constexpr Limits kCoreVoltageLimits{.high = 1630};
constexpr Limits kDramVoltageLimits{.high = 2000};
// The limit itself still passes: 84 degrees shows normally, 85 in red.
constexpr Limits kCpuTemperatureLimits{.high = 84};
constexpr Limits kBoardTemperatureLimits{.high = 59};
// A rail has a lower bound too, so a reading of 0, which is also what a missing monitor gives,
// shows as a red 0.000 V.
constexpr Limits kRail3V3Limits{2970, 3630};
constexpr Limits kRail5VLimits{4500, 5500};
constexpr Limits kRail12VLimits{10800, 13200};

// Puts the red escape in front of a text whose reading is out of range. The caller passes the
// number separately because the text has already been formatted.
std::u16string Checked(std::u16string text, int64_t reading, Limits limits) {
  return limits.Within(reading) ? text : std::u16string(kRedText) + text;
}

// Falls back to a single space, not to an empty string, when the protocol, the record or the name
// is missing.
std::u16string ProcessorNameText() {
  auto* const protocol = LocateProtocol<ProcessorNameProtocol>();
  const ProcessorRecord* record = nullptr;
  if (!protocol || IsError(protocol->Describe(protocol, 0, &record)) || !record || !record->name) return u" ";
  // strnlen bounds the scan at kBoardTextLength characters, so a name without a terminator is not
  // read beyond that.
  std::u16string name =
      Format(u"%a", std::string_view(record->name, strnlen(record->name, kBoardTextLength)));
  if (name.size() >= kNameLineLength) {
    // Looks backwards from character 37 for a space and overwrites it, so the length stays the
    // same and the first line has at most 37 characters. A name without a space in that stretch
    // stays whole.
    if (const size_t space = name.rfind(u' ', kNameLineLength - 1); space != std::u16string::npos)
      name[space] = u'\n';
  }
  return name;
}

// A speed of 0 counts as no reading and shows a grey N/A, not a red 0. The limit is one step above
// the stored value: with low_limit 5 it is (5 + 1) * 100 = 600, so 600 RPM is red and 601 is not.
// A low_limit of 0 turns the check off.
std::u16string FanText(int64_t rpm, uint8_t low_limit) {
  if (rpm == 0) return std::u16string(kGreyText) + std::u16string(kNotAvailable);
  const int64_t limit = (low_limit + 1) * kRpmStep;
  const std::u16string text = Format(u"%d RPM", rpm);
  return low_limit == 0 || rpm > limit ? text : std::u16string(kRedText) + text;
}

// Pairs the sensor that gives a fan's speed with the index of the fan settings that hold its low
// limit.
struct FanSource {
  SensorIndex sensor;
  size_t settings;
};
std::optional<FanSource> FanSourceOf(InfoIndex index) {
  switch (index) {
    case InfoIndex::CpuFan:
      return FanSource{SensorIndex::CpuFanRpm, 0};
    case InfoIndex::ChassisFan1:
      return FanSource{SensorIndex::ChassisFan1Rpm, 1};
    case InfoIndex::ChassisFan2:
      return FanSource{SensorIndex::ChassisFan2Rpm, 2};
    case InfoIndex::ExtraFan:
      // Shares settings 0 with the processor fan, so both are judged by the same low limit.
      return FanSource{SensorIndex::ExtraFan3Rpm, 0};
    default:
      return std::nullopt;
  }
}

// Fans are handled after the switch because they share one path, and they alone fill `reading`;
// for other indexes the caller's number stays untouched. An index that is neither in the switch
// nor a fan gives no text.
BoardText BuildInfoText(InfoIndex index, int64_t* reading) {
  const auto sensor = [](SensorIndex which) { return GetBoardSensorValue(which); };
  switch (index) {
    case InfoIndex::ModelAndVersion:
      return Format(u"%a    BIOS Ver. %a%a", settings::kModelName, Version().substr(0, kVersionPart),
                    Version().substr(kVersionPart));
    case InfoIndex::ProcessorName:
      return ProcessorNameText();
    case InfoIndex::ProcessorSpeed:
      return Format(u"%d MHz", sensor(SensorIndex::ProcessorMhz));
    case InfoIndex::ReferenceClock: {
      // The clock is kept in tenths to avoid floating point: 1002 shows as "100.2 MHz".
      const int64_t tenths = sensor(SensorIndex::ReferenceTenthMhz);
      return Format(u"%d.%d MHz", tenths / kTenths, tenths % kTenths);
    }
    case InfoIndex::CoreRatio:
      return RatioText(sensor(SensorIndex::RatioThousandths));
    case InfoIndex::CoreVoltage: {
      const int64_t value = sensor(SensorIndex::CoreMillivolts);
      return Checked(VoltageText(value), value, kCoreVoltageLimits);
    }
    case InfoIndex::CpuTemperature: {
      const int64_t value = sensor(SensorIndex::CpuDegrees);
      return Checked(Format(u"%d%s", value, kDegrees), value, kCpuTemperatureLimits);
    }
    case InfoIndex::BoardTemperature: {
      const int64_t value = sensor(SensorIndex::BoardDegrees);
      return Checked(Format(u"%d%s", value, kDegrees), value, kBoardTemperatureLimits);
    }
    case InfoIndex::Memory:
      return Format(u"%d MB (DDR4 %dMHz)", sensor(SensorIndex::MemoryMegabytes),
                    sensor(SensorIndex::MemoryMhz));
    case InfoIndex::MemorySpeed:
      return Format(u"%d MHz", sensor(SensorIndex::MemoryMhz));
    case InfoIndex::DramVoltage: {
      const int64_t value = sensor(SensorIndex::DramMillivolts);
      return Checked(VoltageText(value), value, kDramVoltageLimits);
    }
    case InfoIndex::NoVoltage:
      return VoltageText(0);
    case InfoIndex::MemorySize:
      return Format(u"%d MB", sensor(SensorIndex::MemoryMegabytes));
    case InfoIndex::Rail3V3: {
      const int64_t value = sensor(SensorIndex::Rail3V3);
      return Checked(VoltageText(value), value, kRail3V3Limits);
    }
    case InfoIndex::Rail5V: {
      const int64_t value = sensor(SensorIndex::Rail5V);
      return Checked(VoltageText(value), value, kRail5VLimits);
    }
    case InfoIndex::Rail12V: {
      const int64_t value = sensor(SensorIndex::Rail12V);
      return Checked(VoltageText(value), value, kRail12VLimits);
    }
    default:
      break;
  }
  const std::optional<FanSource> fan = FanSourceOf(index);
  if (!fan) return std::nullopt;
  const int64_t rpm = sensor(fan->sensor);
  if (reading) *reading = rpm;
  // Without settings for this fan the low limit is taken as 0, so its speed is shown without a
  // check.
  const FanSettings* settings = FindFanSettings(fan->settings);
  return FanText(rpm, settings ? settings->low_limit : 0);
}

}  // namespace

// The limit counts UTF-16 units, colour escapes included. One escape takes 7 units, so a text with
// a single colour has 73 left for what is seen. The size test keeps resize from padding a shorter
// text with NULs.
std::u16string BoardTextOf(std::u16string text) {
  if (text.size() > kBoardTextLength) text.resize(kBoardTextLength);
  return text;
}

// Translates an index into a protocol and a sensor, and brings the result to the unit that the
// texts and limits expect.
int64_t GetBoardSensorValue(SensorIndex index) {
  using Monitor = HwMonitorSensorProtocol;
  switch (index) {
    case SensorIndex::ProcessorMhz:
      return ReadClock(0);
    case SensorIndex::ReferenceTenthMhz:
      return ReadClock(1);
    case SensorIndex::RatioThousandths:
      return ReadClock(2);
    case SensorIndex::MemoryMhz:
      return ReadClock(3);
    case SensorIndex::MemoryMegabytes:
      return ReadClock(4);
    case SensorIndex::CoreMillivolts:
      return ReadMonitor(&Monitor::ReadVoltage, SensorId::CoreVoltage);
    case SensorIndex::CpuDegrees:
      // The division cuts off the tenths, so 849 becomes 84 and still lies within the processor's
      // limit of 84.
      return ReadMonitor(&Monitor::ReadTemperature, SensorId::CpuTemperature) / kTenths;
    case SensorIndex::BoardDegrees:
      return ReadMonitor(&Monitor::ReadTemperature, SensorId::BoardTemperature) / kTenths;
    case SensorIndex::DramMillivolts:
      return ReadDramVoltage();
    case SensorIndex::Rail12V:
      return ReadMonitor(&Monitor::ReadVoltage, SensorId::Rail12V);
    case SensorIndex::Rail5V:
      return ReadMonitor(&Monitor::ReadVoltage, SensorId::Rail5V);
    case SensorIndex::Rail3V3:
      return ReadMonitor(&Monitor::ReadVoltage, SensorId::Rail3V3);
    case SensorIndex::CpuFanRpm:
      return ReadMonitor(&Monitor::ReadFanSpeed, SensorId::CpuFan);
    case SensorIndex::ChassisFan1Rpm:
      return ReadMonitor(&Monitor::ReadFanSpeed, SensorId::ChassisFan1);
    case SensorIndex::ChassisFan2Rpm:
      return ReadMonitor(&Monitor::ReadFanSpeed, SensorId::ChassisFan2);
    // The three extra fans share one request with SensorId::None, so the monitor is asked the same
    // thing for each of them.
    case SensorIndex::ExtraFan1Rpm:
    case SensorIndex::ExtraFan2Rpm:
    case SensorIndex::ExtraFan3Rpm:
      return ReadMonitor(&Monitor::ReadFanSpeed, SensorId::None);
  }
  // Reached by numbers that the enumeration does not name, such as 6 or 9.
  return 0;
}

void GetBoardInfoText(InfoIndex index, BoardText& text, int64_t* reading) {
  // Both working variables must be there before anything is read; otherwise `text` and `reading`
  // keep what the caller had in them.
  if (FindWorkingBytes(kSetupVariable).empty() || FindWorkingBytes(kKFanVariable).empty()) return;
  text = BuildInfoText(index, reading);
  // BuildInfoText may give no text, so the value is tested before it is moved from and cut.
  if (text) text = BoardTextOf(std::move(*text));
}

// The label is written in any case; what follows it depends on the source. Without the protocol
// nothing follows, a module that cannot be described gives N/A, and a described one gives its
// description, size and speed.
void GetDimmSlotText(uint32_t slot, BoardText& text) {
  if (text || slot >= kDimmSlotNames.size()) return;
  std::u16string line =
      std::u16string(kGreyText) + Format(u"%s: ", kDimmSlotNames[slot]) + std::u16string(kWhiteText);
  if (auto* const modules = LocateProtocol<DimmInfoProtocol>()) {
    DimmRecord record{};
    if (IsError(modules->Describe(slot, &record))) {
      line += kNotAvailable;
    } else {
      // The field is read with the record array's own size as its limit.
      const std::u16string description =
          ByteReader(BytesOf(record.description)).Utf16Field(std::size(record.description));
      line += Format(u"%s %dMB %dMHz", description, record.megabytes, record.mhz);
    }
  }
  text = BoardTextOf(std::move(line));
}

// For example, 0x800F82 masks to 0x800F80 and matches, while 0x800F11 masks to 0x800F10 and does
// not.
bool IsProcessorSignature800F80() {
  return (hw::Cpuid(kExtendedSignatureLeaf).eax & kFamilyModelMask) == kNoPowerSavingSignature;
}

void InitBoardInfo() {
  // Without the variable cache neither the fan data nor the port list is built;
  // GetStoragePortRecord then makes its N/A texts on demand.
  if (!LocateProtocol<VendorVarCacheProtocol>()) return;
  // The memory profile is asked for by the summary page whenever it needs it; a missing one is no failure.
  LoadFanData();
  BuildStoragePortList();
  GetBoardSensorValue(SensorIndex::ReferenceTenthMhz);
  GetBoardSensorValue(SensorIndex::RatioThousandths);
}

}  // namespace foyer
