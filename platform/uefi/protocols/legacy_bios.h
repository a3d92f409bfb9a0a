// The compatibility support module, which boots operating systems that expect a PC BIOS.
#pragma once

#include "platform/uefi/protocols/device_path.h"

namespace efi {

enum class BbsDeviceType : uint16_t {
  Floppy = 1,
  HardDisk = 2,
  CdRom = 3,
  Pcmcia = 4,
  Usb = 5,
  Network = 6,
  Bev = 0x80,
  Unknown = 0xFF,
};

// Any smaller value is a place in the boot order, and the lowest boots first.
inline constexpr uint16_t kBbsDoNotBoot = 0xFFFC;
inline constexpr uint16_t kBbsLowestPriority = 0xFFFD;
inline constexpr uint16_t kBbsUnprioritized = 0xFFFE;
inline constexpr uint16_t kBbsIgnore = 0xFFFF;

struct [[gnu::packed]] BbsEntry {
  uint16_t boot_priority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t pci_class;
  uint8_t pci_subclass;
  uint16_t manufacturer_offset;
  uint16_t manufacturer_segment;
  BbsDeviceType device_type;
  uint16_t status;
  uint16_t handler_offset;
  uint16_t handler_segment;
  uint16_t description_offset;
  uint16_t description_segment;
  uint32_t initialisation_results[5];
  uint8_t drive_number;
  uint32_t interrupt_41;
  uint32_t interrupt_46;
  Handle handle;
};
static_assert(offsetof(BbsEntry, device_type) == 20 && offsetof(BbsEntry, description_offset) == 28);
static_assert(offsetof(BbsEntry, drive_number) == 52 && sizeof(BbsEntry) == 69);

// One IDE channel.
struct [[gnu::packed]] HddInfo {
  static constexpr size_t kIdentifySize = 512;

  uint16_t status;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint16_t command_base;
  uint16_t control_base;
  uint16_t bus_master_base;
  uint8_t interrupt;
  uint8_t identify[2][kIdentifySize];  // Master, then slave.
};
static_assert(offsetof(HddInfo, identify) == 21 && sizeof(HddInfo) == 1045);

struct LegacyBiosProtocol {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;
  using Self = LegacyBiosProtocol;

  void* Int86;
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  Status (*LegacyBoot)(Self*, const DevicePathProtocol* option, uint32_t load_options_size,
                       const void* load_options);
  void* UpdateKeyboardLedStatus;
  Status (*GetBbsInfo)(Self*, uint16_t* channel_count, HddInfo** channels, uint16_t* entry_count,
                       BbsEntry** entries);
};

}  // namespace efi
