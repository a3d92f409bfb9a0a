#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class DevicePathType : uint8_t { Hardware = 1, Acpi = 2, Messaging = 3, Media = 4, Bbs = 5, End = 0x7F };

// A node's first two bytes as one number: the sub-type above the type.
enum class DevicePathKind : uint16_t {
  Pci = 0x01'01,
  PcCard = 0x02'01,
  MemoryMapped = 0x03'01,
  VendorHardware = 0x04'01,
  Controller = 0x05'01,

  Acpi = 0x01'02,
  ExpandedAcpi = 0x02'02,
  AcpiAdr = 0x03'02,

  Atapi = 0x01'03,
  Scsi = 0x02'03,
  FibreChannel = 0x03'03,
  Ieee1394 = 0x04'03,
  Usb = 0x05'03,
  I2o = 0x06'03,
  InfiniBand = 0x09'03,
  VendorMessaging = 0x0A'03,
  MacAddress = 0x0B'03,
  Ipv4 = 0x0C'03,
  Ipv6 = 0x0D'03,
  Uart = 0x0E'03,
  UsbClass = 0x0F'03,
  UsbWwid = 0x10'03,
  LogicalUnit = 0x11'03,
  Sata = 0x12'03,
  Iscsi = 0x13'03,
  Nvme = 0x17'03,
  Uri = 0x18'03,

  HardDrive = 0x01'04,
  CdRom = 0x02'04,
  VendorMedia = 0x03'04,
  FilePath = 0x04'04,
  FirmwareFile = 0x06'04,
  FirmwareVolume = 0x07'04,

  Bbs = 0x01'05,

  EndInstance = 0x01'7F,
  End = 0xFF'7F,
};

// The header of a node; the protocol's interface is the first node of a path.
struct [[gnu::packed]] DevicePathProtocol {
  static constexpr Guid kGuid = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  DevicePathKind kind;
  uint16_t length;
};
static_assert(sizeof(DevicePathProtocol) == 4);

struct DevicePathToTextProtocol {
  static constexpr Guid kGuid = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  char16_t* (*ConvertDeviceNodeToText)(const DevicePathProtocol*, bool display_only, bool allow_shortcuts);
  char16_t* (*ConvertDevicePathToText)(const DevicePathProtocol*, bool display_only, bool allow_shortcuts);
};

}  // namespace efi
