/*
 * Finds the live value behind a setup question, given its prompt, and formats it. IsReadOutItem
 * tells what kind of read-out a prompt is and refreshes `present`; GetReadOutItemText then uses
 * those flags to fetch the value for one channel. On the DramControllers type the path goes
 * through a controller select register and the controllers' configuration space, on the other
 * types through an index and data register pair, and voltages come from protocols on any type. The
 * select and index registers are shared hardware state, so each has to be written before the read
 * that depends on it.
 */
#include "frontend/board_specific/chipset/read_outs.h"

#include <array>
#include <span>

#include "frontend/board_specific/chipset/config_window.h"
#include "frontend/board_specific/chipset/platform_type.h"
#include "platform/base/format.h"
#include "platform/protocols/voltage_source.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr size_t kChannels = 2;

// One field of a 32-bit register, found by the prompt of its question. The mask applies after the
// shift. What `offset` means depends on the table: a configuration offset, an index for the
// controller's port, or a distance from the channel's base.
struct TimingRegister {
  StringId prompt;
  uint32_t offset;
  uint8_t shift;
  uint32_t mask;
};
// A row whose shift differs between the two DRAM controllers.
constexpr uint8_t kShiftByController = 0xFF;

// The DRAM controllers' timing registers, in their function 2.
constexpr TimingRegister kControllerTimings[] = {
    {2007, 0x200, 0, 0x1F},
    {2009, 0x200, 8, 0x1F},
    {2011, 0x200, 16, 0x1F},
    {2013, 0x200, 24, 0x3F},
    {2053, 0x94, 20, 0x1},
    {2015, 0x204, 0, 0x7F},
    {2092, 0x204, 24, 0xF},
    {2094, 0x204, 8, 0xF},
    {2100, 0x204, 12, 0xF},
    {2017, 0x20C, 8, 0xF},
    {2102, 0x20C, 12, 0xF},
    {2090, 0x20C, 0, 0x1F},
    {2096, 0x22C, 0, 0x1F},
    {2098, 0x204, 16, 0x3F},
    {2019, 0x2A0, kShiftByController, 0x7FF},
    {2112, 0x218, 30, 0x3},
    {2114, 0x218, 24, 0xF},
    {2116, 0x218, 16, 0xF},
    {2118, 0x218, 8, 0xF},
    {2120, 0x218, 0, 0xF},
    {2122, 0x21C, 28, 0xF},
    {2124, 0x21C, 24, 0xF},
    {2126, 0x21C, 16, 0x1F},
    {2128, 0x21C, 8, 0x1F},
    {2155, 0x214, 16, 0xF},
    {2157, 0x214, 8, 0xF},
    {2159, 0x214, 0, 0xF},
    {2161, 0x20C, 20, 0x7FF},
    {2153, 0x94, 15, 0x1},
    {2163, 0x208, 20, 0x3FF},
    {2165, 0x208, 0, 0xFFFF},
    {2167, 0x220, 8, 0x3F},
    {2169, 0x220, 0, 0xF},
    {2171, 0x224, 24, 0xFF},
    {2173, 0x224, 8, 0xF},
    {2175, 0x224, 0, 0x1F},
    {2177, 0x228, kShiftByController, 0xFF},
    {2181, 0x22C, 24, 0xFF},
};
// The shifts that replace kShiftByController, by controller. A row with that marker needs an entry
// here, since 255 is no valid shift for a 32-bit value.
struct ControllerShift {
  StringId prompt;
  std::array<uint8_t, kChannels> shifts;
};
constexpr ControllerShift kControllerShifts[] = {{2019, {0, 16}}, {2177, {0, 8}}};
// Its field counts from 0.
constexpr StringId kCountsFromZero = 2053;

// Drive strengths behind the controllers' additional-register port, shown as resistances.
constexpr TimingRegister kDriveStrengths[] = {
    {2055, 0x3041, 0, 0x3F},  {2056, 0x209041, 0, 0x3F}, {2057, 0x4041, 0, 0x3F}, {2058, 0x102041, 0, 0x3F},
    {2059, 0x10041, 0, 0x7F}, {2060, 0x18041, 0, 0x7F},  {2061, 0x1B04D, 0, 0xF}};
// Prompts up to this one are looked up in the data table and later ones in the command table, so
// the numeric order of the prompts matters.
constexpr StringId kLastDataStrength = 2058;

// A register code and its text, padded to five characters to line up with the "%5d" of the
// timings.
struct Resistance {
  uint32_t code;
  std::u16string_view ohms;
};
constexpr Resistance kDataResistances[] = {{0, u"    0"},  {1, u"  120"},  {3, u"   60"}, {7, u"   40"},
                                           {15, u"   30"}, {31, u"   24"}, {63, u"   20"}};
constexpr Resistance kCommandResistances[] = {
    {0, u"    0"},   {1, u"  480"},   {4, u"  240"},   {5, u"  160"},   {12, u"  120"},
    {13, u"   96"},  {15, u"   80"},  {21, u"   68"},  {48, u"   60"},  {49, u" 53.3"},
    {52, u"   48"},  {53, u" 43.6"},  {112, u"   40"}, {113, u" 36.9"}, {116, u" 34.3"},
    {117, u"   32"}, {124, u"   30"}, {125, u" 28.2"}, {127, u" 26.7"}};

// The memory channels' registers behind the system-management index, from each channel's base.
constexpr TimingRegister kChannelTimings[] = {
    {2007, 0x204, 0, 0x3F},  {2011, 0x208, 16, 0x3F}, {2013, 0x204, 8, 0x7F},   {2130, 0x204, 16, 0x3F},
    {2132, 0x204, 24, 0x3F}, {2100, 0x20C, 8, 0x1F},  {2094, 0x20C, 0, 0x1F},   {2183, 0x208, 0, 0xFF},
    {2185, 0x20C, 0, 0x1F},  {2187, 0x20C, 8, 0x1F},  {2189, 0x210, 0, 0x7F},   {2191, 0x214, 8, 0x1F},
    {2193, 0x214, 16, 0x7F}, {2195, 0x218, 0, 0x7F},  {2197, 0x21C, 20, 0xFFF}, {2199, 0x220, 24, 0xF},
    {2201, 0x224, 24, 0xF},  {2203, 0x260, 0, 0x7FF}, {2205, 0x260, 11, 0x7FF}, {2207, 0x260, 22, 0x3FF},
    {2209, 0x214, 0, 0x3F},  {2211, 0x20C, 24, 0x1F}, {2213, 0x228, 8, 0x1F},   {2215, 0x228, 0, 0xF},
    {2217, 0x224, 16, 0xF},  {2219, 0x224, 8, 0xF},   {2221, 0x224, 0, 0xF},    {2223, 0x220, 16, 0xF},
    {2225, 0x220, 8, 0xF},   {2227, 0x220, 0, 0xF},   {2229, 0x254, 24, 0x1F}};

// All these sources share one interface and differ in the GUID under which they are located.
struct VoltageItem {
  StringId prompt;
  Guid source;
};
constexpr VoltageItem kVoltageItems[] = {
    {1839, VoltageSourceProtocol::kCore},        {1865, VoltageSourceProtocol::kSoc},
    {1938, VoltageSourceProtocol::kDram},        {1941, VoltageSourceProtocol::kStandby},
    {1944, VoltageSourceProtocol::kChipset},     {1947, VoltageSourceProtocol::kPll},
    {1951, VoltageSourceProtocol::kTermination}, {1959, VoltageSourceProtocol::kDramActivation},
    {1961, VoltageSourceProtocol::kPhy}};

// The DRAM controllers, and how one of them is chosen for the registers of both.
constexpr PciFunction kControllerSelect = {0, 0x18, 1};
constexpr PciFunction kControllerTimingFunction = {0, 0x18, 2};
constexpr uint32_t kSelectOffset = 0x10C;
// A controller counts as present when either of these registers is not 0.
constexpr uint32_t kPresenceOffsets[] = {0x40, 0x48};
constexpr uint32_t kPortIndexOffset = 0x98;
constexpr uint32_t kPortDataOffset = 0x9C;
constexpr uint32_t kPortReady = 1u << 31;
// The port answers within microseconds; a controller that never does reads as 0.
constexpr int kPortPolls = 1000;

// The system-management index and data registers, and the channels behind them.
constexpr PciFunction kRootComplex = {0, 0, 0};
constexpr uint32_t kIndexOffset = 0xB8;
constexpr uint32_t kDataOffset = 0xBC;
constexpr uint32_t kLowChannelBase = 0x50000;
constexpr uint32_t kHighChannelBase = 0x150000;
constexpr uint32_t kPresenceRegister = 0x200;
constexpr uint32_t kPresenceBits = 0x7F;

// Which channels have memory, as FindChannels last saw it. Both start as present, so a text asked
// for before the first IsReadOutItem is not held back.
std::array<bool, kChannels> present = {true, true};

// Returns a pointer into the table, or null. The loop runs to the end, so the last of several rows
// with one prompt would win.
const TimingRegister* Find(std::span<const TimingRegister> table, StringId prompt) {
  const TimingRegister* found = nullptr;
  for (const TimingRegister& row : table)
    if (row.prompt == prompt) found = &row;
  return found;
}

// Changes the low three bits alone: they become 0 for the first controller and 1 for the second,
// so 5 turns into 0 or 1. The choice stays in force until the next call, which is why readers
// select before they read.
void SelectController(size_t controller) {
  const uint32_t value = ReadConfig32(kControllerSelect, kSelectOffset);
  WriteConfig32(kControllerSelect, kSelectOffset, controller == 0 ? value & ~7u : (value & ~6u) | 1u);
}

// The index goes out first, then bit 31 of the same register is polled until the data register
// holds the answer. The polls are bounded so that a silent controller cannot hang setup; its 0
// later shows as the resistance for code 0.
uint32_t ReadPort(uint32_t index) {
  WriteConfig32(kControllerTimingFunction, kPortIndexOffset, index);
  for (int poll = 0; poll < kPortPolls; ++poll)
    if (ReadConfig32(kControllerTimingFunction, kPortIndexOffset) & kPortReady)
      return ReadConfig32(kControllerTimingFunction, kPortDataOffset);
  Log("Foyer: the DRAM controller's register %x did not answer", index);
  return 0;
}

// The data register shows whatever address was written last, so the two accesses belong together
// and nothing may use the pair between them.
uint32_t ReadManaged(uint32_t address) {
  WriteConfig32(kRootComplex, kIndexOffset, address);
  return ReadConfig32(kRootComplex, kDataOffset);
}

// The base of a channel's registers; the types differ in which comes first.
uint32_t ChannelBase(PlatformType type, size_t channel) {
  // With ChannelsHighFirst channel 0 is at 0x150000 and channel 1 at 0x50000; with the other types
  // it is the other way round.
  const bool low_first = type != PlatformType::ChannelsHighFirst;
  return (channel == 0) == low_first ? kLowChannelBase : kHighChannelBase;
}

void FindChannels(PlatformType type) {
  // Both flags must be cleared first, because the controller loop sets a flag but does not clear
  // one.
  present = {false, false};
  if (type == PlatformType::DramControllers) {
    for (size_t controller = 0; controller < kChannels; ++controller) {
      SelectController(controller);
      for (const uint32_t offset : kPresenceOffsets)
        if (ReadConfig32(kControllerTimingFunction, offset) != 0) present[controller] = true;
    }
    return;
  }
  for (size_t channel = 0; channel < kChannels; ++channel)
    present[channel] = (ReadManaged(ChannelBase(type, channel) + kPresenceRegister) & kPresenceBits) != 0;
}

// Cuts a field out of the register value. With 0x00900080 for prompt 2019, controller 0 uses shift
// 0 and gets 0x80 = 128, and controller 1 uses shift 16 and gets 0x90 = 144.
uint32_t Field(uint32_t value, const TimingRegister& row, size_t controller) {
  uint8_t shift = row.shift;
  // The marker has to be replaced before the shift is used.
  if (shift == kShiftByController)
    for (const ControllerShift& special : kControllerShifts)
      if (special.prompt == row.prompt) shift = special.shifts[controller];
  const uint32_t field = (value >> shift) & row.mask;
  return row.prompt == kCountsFromZero ? field + 1 : field;
}

// The same code means different resistances in the two tables: 15 is 30 ohms for prompt 2055 and
// 80 ohms for 2059. A code that is in neither row set falls back to the text for 0.
std::u16string_view ResistanceText(StringId prompt, uint32_t code) {
  const std::span<const Resistance> table =
      prompt <= kLastDataStrength ? std::span<const Resistance>(kDataResistances) : kCommandResistances;
  for (const Resistance& row : table)
    if (row.code == code) return row.ohms;
  return kDataResistances[0].ohms;
}

std::u16string ControllerText(StringId prompt, size_t controller) {
  // Comes before both lookups because the timing registers and the port alike answer for the
  // controller that is selected.
  SelectController(controller);
  if (const TimingRegister* row = Find(kControllerTimings, prompt))
    return Format(u"%5d", Field(ReadConfig32(kControllerTimingFunction, row->offset), *row, controller));
  if (const TimingRegister* row = Find(kDriveStrengths, prompt))
    return std::u16string(ResistanceText(prompt, ReadPort(row->offset) & row->mask));
  return {};
}

std::u16string VoltageText(StringId prompt) {
  for (const VoltageItem& item : kVoltageItems) {
    if (item.prompt != prompt) continue;
    uint64_t millivolts = 0;
    // The lookup by GUID is untyped, hence the cast. A missing source leaves 0 and shows as
    // "0.000V"; 1350 mV shows as "1.350V".
    if (auto* const source = static_cast<VoltageSourceProtocol*>(LocateProtocol(item.source)))
      source->Read(&millivolts);
    constexpr uint64_t kMillivolts = 1000;
    return Format(u"%d.%03dV", millivolts / kMillivolts, millivolts % kMillivolts);
  }
  return {};
}

}  // namespace

// The channels are looked for before the prompt is matched, so a call with any prompt refreshes
// `present` on a known platform. Voltages are tried last and need no platform type.
std::optional<ReadOutKind> IsReadOutItem(StringId prompt) {
  if (const std::optional<PlatformType> type = ReadPlatformType()) {
    FindChannels(*type);
    if (*type == PlatformType::DramControllers) {
      if (Find(kControllerTimings, prompt) || Find(kDriveStrengths, prompt)) return ReadOutKind::Channels;
    } else if (Find(kChannelTimings, prompt)) {
      return ReadOutKind::Channels;
    }
  }
  for (const VoltageItem& item : kVoltageItems)
    if (item.prompt == prompt) return ReadOutKind::Voltage;
  return std::nullopt;
}

std::u16string GetReadOutItemText(StringId prompt, uint8_t index) {
  // Has to come before the channel check, which would reject 255 as a channel number and demand a
  // known platform.
  if (index == kVoltageReadOut) return VoltageText(prompt);
  const std::optional<PlatformType> type = ReadPlatformType();
  // The index is tested first so that `present` is not read out of bounds.
  if (index >= kChannels || !type || !present[index]) return {};
  if (*type == PlatformType::DramControllers) return ControllerText(prompt, index);
  const TimingRegister* row = Find(kChannelTimings, prompt);
  // A prompt without a row shows as 0 here, whereas ControllerText gives an empty text for it.
  const uint32_t value = row ? Field(ReadManaged(ChannelBase(*type, index) + row->offset), *row, index) : 0;
  return Format(u"%5d", value);
}

}  // namespace foyer
