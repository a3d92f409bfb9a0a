// A legacy BIOS with three disks (BBS indexes 1 to 3) and a disc drive (4). A boot logs the devices in the
// order of their priorities, and fails.
#include "platform/uefi/protocols/legacy_bios.h"

#include <algorithm>

#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"

namespace {

using namespace foyer;
using efi::BbsDeviceType;

constexpr struct {
  BbsDeviceType type;
  std::string_view description;
} kDevices[] = {{BbsDeviceType::Floppy, "Floppy"},
                {BbsDeviceType::HardDisk, "Disk A"},
                {BbsDeviceType::HardDisk, "Disk B"},
                {BbsDeviceType::HardDisk, "Disk C"},
                {BbsDeviceType::CdRom, "Disc"}};
constexpr uint16_t kDeviceCount = std::size(kDevices);

constexpr efi::PhysicalAddress kEndOfConventionalMemory = 0xA0000;
constexpr uint16_t kBytesPerSegment = 16;

efi::BbsEntry gTable[kDeviceCount];

Status GetBbsInfo(efi::LegacyBiosProtocol*, uint16_t* channel_count, efi::HddInfo** channels,
                  uint16_t* entry_count, efi::BbsEntry** entries) {
  *channel_count = 0;
  *channels = nullptr;
  *entry_count = kDeviceCount;
  *entries = gTable;
  return Status::Success;
}

Status LegacyBoot(efi::LegacyBiosProtocol*, const efi::DevicePathProtocol*, uint32_t, const void*) {
  std::string order;
  for (uint16_t priority = 0; priority < kDeviceCount; ++priority) {
    for (size_t i = 0; i < kDeviceCount; ++i) {
      if (gTable[i].boot_priority == priority) order += Format("[%a]", kDevices[i].description);
    }
  }
  Log("Legacy BIOS: booting %a.", order);
  return Status::DeviceError;
}

efi::LegacyBiosProtocol gBios{};

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  efi::PhysicalAddress texts = kEndOfConventionalMemory - 1;
  const Status status =
      gBS->AllocatePages(efi::AllocateType::MaxAddress, efi::MemoryType::BootServicesData, 1, &texts);
  if (IsError(status)) return status;

  for (size_t i = 0; i < kDeviceCount; ++i, texts += kBytesPerSegment) {
    *std::ranges::copy(kDevices[i].description, reinterpret_cast<char*>(texts)).out = 0;
    gTable[i].boot_priority = efi::kBbsUnprioritized;
    gTable[i].device_type = kDevices[i].type;
    gTable[i].description_segment = static_cast<uint16_t>(texts / kBytesPerSegment);
  }
  gBios.LegacyBoot = LegacyBoot;
  gBios.GetBbsInfo = GetBbsInfo;
  return InstallProtocol(gBios);
}
