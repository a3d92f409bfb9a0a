#include "board/inventory/parts.h"

#include <algorithm>

#include "board/forms/stored_field.h"
#include "board/machine/machine.h"
#include "forms/names.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/chipset_info.h"
#include "platform/protocols/clock_info.h"
#include "platform/protocols/dimm_info.h"
#include "platform/protocols/memory_profile.h"
#include "platform/protocols/processor_name.h"
#include "platform/protocols/setup_entered.h"
#include "platform/protocols/vendor_var_cache.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"

namespace board {
namespace {

constexpr StoreField kMemorySpeed = field::VARSTORE_OCMR_SETTINGS_NAME::kMemorySpeed;

// By the options of the Memory Frequency row.
constexpr int32_t kMemoryMhz[] = {2133, 1333, 1600, 1866, 2133, 2400, 2666, 2800,
                                  2933, 3000, 3066, 3200, 3333, 3466, 3600};
constexpr uint8_t kAutomaticSpeed = 0;
constexpr uint8_t kProfileSpeed = 11;
constexpr std::u16string_view kProfileName = u"DDR4-3200 16-18-18-36";

constexpr int32_t kReferenceMhz = 100;
constexpr uint64_t kMeasuringMicroseconds = 20'000;
constexpr size_t kFilledSlots[] = {1, 3};
constexpr std::u16string_view kModuleMaker = u"Virtual";

ClockInfoProtocol clocks;

// Measured when the driver starts, so that entering setup does not wait for it.
void MeasureProcessorClock() {
  const uint64_t start = hw::ReadTsc();
  Stall(Microseconds(kMeasuringMicroseconds));
  const uint64_t mhz = (hw::ReadTsc() - start) / kMeasuringMicroseconds;
  const auto ratio = static_cast<int32_t>((mhz + kReferenceMhz / 2) / kReferenceMhz);
  clocks.processor_mhz = ratio * kReferenceMhz;
  clocks.reference_tenth_mhz = kReferenceMhz * 10;
  clocks.ratio_thousandths = ratio * 1000;
}

// Put off until setup opens, when the settings are there to read.
void MeasureMemory() {
  if (clocks.memory_megabytes) return;
  const uint64_t speed = ReadStoredField(kMemorySpeed);
  clocks.memory_mhz = kMemoryMhz[speed < std::size(kMemoryMhz) ? speed : kAutomaticSpeed];
  clocks.memory_megabytes = static_cast<int32_t>(InstalledMemoryMegabytes());
}

DimmInfoProtocol modules{[](size_t slot, DimmRecord* record) {
  if (std::count(std::begin(kFilledSlots), std::end(kFilledSlots), slot) == 0) return Status::NotFound;
  *record = {.megabytes = clocks.memory_megabytes / std::size(kFilledSlots),
             .mhz = static_cast<uint64_t>(clocks.memory_mhz)};
  kModuleMaker.copy(record->description, kModuleMaker.size());
  return Status::Success;
}};

ProcessorNameProtocol processor{[](ProcessorNameProtocol*, size_t, const ProcessorRecord** answer) {
  static const std::string name = ProcessorName();
  static const ProcessorRecord record{.name = name.c_str()};
  *answer = &record;
  return Status::Success;
}};

constexpr ChipsetRecord kNoChipset{.root_port = ChipsetRecord::kNoRootPort};
ChipsetInfoProtocol chipset{.record = &kNoChipset};

// The profile is a setting of the Memory Frequency row, so it is reviewed, saved and discarded with the
// others.
uint8_t* WorkingMemorySpeed() {
  auto* cache = LocateProtocol<VendorVarCacheProtocol>();
  void* data = nullptr;
  size_t size = 0;
  if (!cache || IsError(cache->FindCachedVariable(kMemorySpeed.variable.name, &kMemorySpeed.variable.guid,
                                                  &data, &size)))
    return nullptr;
  return size > kMemorySpeed.offset ? static_cast<uint8_t*>(data) + kMemorySpeed.offset : nullptr;
}

bool RefreshProfileName();

MemoryProfileProtocol profile{
    .GetState = [] { return RefreshProfileName(), MemoryProfiles::First; },
    .Select =
        [](uint8_t index) {
          if (uint8_t* speed = WorkingMemorySpeed()) *speed = index == 0 ? kProfileSpeed : kAutomaticSpeed;
          RefreshProfileName();
        },
    .GetCurrent =
        [](uint8_t* index) { *index = RefreshProfileName() ? 0 : MemoryProfileProtocol::kNoProfile; },
};

// True while the profile is in use.
bool RefreshProfileName() {
  const uint8_t* speed = WorkingMemorySpeed();
  const bool in_use = speed && *speed == kProfileSpeed;
  const std::u16string_view name = in_use ? kProfileName : u"Disabled";
  profile.name[name.copy(profile.name, name.size())] = 0;
  return in_use;
}

}  // namespace

Status InstallInventory() {
  MeasureProcessorClock();
  static const auto setup_entered = Event::OnProtocol(kSetupEnteredGuid, MeasureMemory);
  efi::Handle handle = nullptr;
  return gBS->InstallMultipleProtocolInterfaces(
      &handle, &ClockInfoProtocol::kGuid, &clocks, &DimmInfoProtocol::kGuid, &modules,
      &ProcessorNameProtocol::kGuid, &processor, &ChipsetInfoProtocol::kGuid, &chipset,
      &MemoryProfileProtocol::kGuid, &profile, nullptr);
}

}  // namespace board
