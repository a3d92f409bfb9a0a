// What the board pages show of this particular board: clocks, voltages, temperatures, fans, memory modules
// and drives. They read it through BoardInfoTable, never from the hardware.
//
// Three sets of numbers name readings: SensorIndex the numbers, InfoIndex the texts, and the hardware
// monitor's own SensorId the sensors behind both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/device_path.h"

namespace foyer {

// The numbers of GetBoardSensorValue.
enum class SensorIndex : uint32_t {
  ProcessorMhz = 0,
  ReferenceTenthMhz = 1,
  RatioThousandths = 2,
  CoreMillivolts = 3,
  CpuDegrees = 4,
  BoardDegrees = 5,
  MemoryMhz = 7,
  DramMillivolts = 8,
  MemoryMegabytes = 10,
  Rail12V = 11,
  Rail5V = 12,
  Rail3V3 = 13,
  CpuFanRpm = 14,
  ChassisFan1Rpm = 15,
  ChassisFan2Rpm = 16,
  ExtraFan1Rpm = 17,
  ExtraFan2Rpm = 18,
  ExtraFan3Rpm = 19,
};

// The texts of GetBoardInfoText.
enum class InfoIndex : uint32_t {
  ModelAndVersion = 0,
  ProcessorName = 1,
  ProcessorSpeed = 2,
  ReferenceClock = 3,
  CoreRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  BoardTemperature = 7,
  Memory = 8,
  MemorySpeed = 9,
  DramVoltage = 10,
  NoVoltage = 11,
  MemorySize = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  CpuFan = 16,
  ChassisFan1 = 17,
  ChassisFan2 = 18,
  ExtraFan = 21,
};

// A text of the board: board texts hold 80 characters at most, with the label's colour escapes.
using BoardText = std::optional<std::u16string>;
inline constexpr size_t kBoardTextLength = 80;

// Leaves `text` as it was when setup has no "Setup" or "KFan"; empties it for an index without a text.
// `reading` gets the raw number of a fan's text.
void GetBoardInfoText(InfoIndex index, BoardText& text, int64_t* reading = nullptr);
// Always succeeds; 0 for an index without a source, or when the source is missing.
int64_t GetBoardSensorValue(SensorIndex index);
// Fills the text only while it is empty.
void GetDimmSlotText(uint32_t slot, BoardText& text);
// The text of a SATA port (0 to 5) or the M.2 slot (6); null for another number. Good for the whole boot.
const char16_t* GetStoragePortRecord(uint32_t port);
void BuildStoragePortList();

// Once at every start of setup, before the pages are built.
void InitBoardInfo();
// The processor of the family that offers no power-saving tuning.
bool IsProcessorSignature800F80();
// A SATA or NVMe controller in a slot, not one of the chipset's.
bool IsAddInStorageController(const DevicePath& path);

// Tuning, read-out and fan-count operations of the table are in tuning.h, chipset/read_outs.h and
// fan_curves.h.
struct BoardInfoTable {
  // The rows of the hardware monitor's groups on the Advanced frame.
  uint8_t cpu_monitor_rows = 5;
  uint8_t memory_monitor_rows = 3;
  uint8_t voltage_monitor_rows = 3;
  uint8_t controllable_fans = 3;
  uint8_t dimm_slots = 4;
  // The summary's sensor table begins with this many fans.
  uint8_t summary_fans = 3;
  uint8_t storage_ports = 7;
  // An extra switch on the summary page; this board has none.
  bool has_extra_switch = false;
};
inline BoardInfoTable gBoardInfo;

// Builds one text, cut to kBoardTextLength, from pieces that hold colour escapes.
inline constexpr std::u16string_view kGreyText = u"\x1B[;37;m";   // labels, and values not there
inline constexpr std::u16string_view kWhiteText = u"\x1B[;45;m";  // values
inline constexpr std::u16string_view kRedText = u"\x1B[;42;m";    // readings beyond their limits
std::u16string BoardTextOf(std::u16string text);

}  // namespace foyer
