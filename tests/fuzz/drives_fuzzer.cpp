// What a disk's drivers report of it: its device path, the port that it says it hangs on, its controller's
// PCI id and its IDENTIFY data. From them come the SATA connector of a boot option's name and the summary
// page's port list. The input is the port and multiplier port (a byte each), the controller's vendor and
// device (16 bits each), a 16-bit length and the device path, and then the IDENTIFY data.
#include <algorithm>
#include <tuple>

#include "frontend/board_specific/chipset/storage_ports.h"
#include "platform/base/byte_reader.h"
#include "platform/base/panic.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"
#include "platform/uefi/protocols/pci_io.h"
#include "platform/uefi/services.h"
#include "post_boot/boot/disks/sata_ports.h"
#include "tests/support/firmware/firmware.h"

namespace {

using namespace foyer;

constexpr uint32_t kFirstWord = 0xFFFF;
// The board's SATA connectors, numbered from 1.
constexpr uint16_t kSataConnectors = 8;
constexpr int kWordBits = 16;

struct Drive {
  uint32_t port = 0, multiplier_port = 0;
  uint32_t pci_id = 0;
  ByteSpan identify;
};
Drive gDrive;

efi::DiskInfoProtocol gDiskInfo{
    .Identify =
        [](efi::DiskInfoProtocol*, void* data, uint32_t* size) {
          if (*size < gDrive.identify.size()) {
            *size = static_cast<uint32_t>(gDrive.identify.size());
            return Status::BufferTooSmall;
          }
          std::ranges::copy(gDrive.identify, static_cast<uint8_t*>(data));
          *size = static_cast<uint32_t>(gDrive.identify.size());
          return Status::Success;
        },
    .WhichIde =
        [](efi::DiskInfoProtocol*, uint32_t* port, uint32_t* multiplier_port) {
          std::tie(*port, *multiplier_port) = std::pair(gDrive.port, gDrive.multiplier_port);
          return Status::Success;
        },
};

efi::PciIoProtocol gController{
    .ConfigRead =
        [](efi::PciIoProtocol*, efi::PciWidth, uint32_t, size_t count, void* buffer) {
          if (count != 1) return Status::Unsupported;
          std::memcpy(buffer, &gDrive.pci_id, sizeof(gDrive.pci_id));
          return Status::Success;
        },
};

// The controller's handle carries the first node of the disk's path, as a PCI controller's would.
void CheckPortLabels(const DevicePath& path) {
  efi::Handle controller = nullptr, disk = nullptr;
  const Bytes controller_path = ToBytes(path.Slice(0, 1).bytes()), disk_path = ToBytes(path.bytes());
  InstallProtocol(controller, efi::DevicePathProtocol::kGuid, const_cast<uint8_t*>(controller_path.data()));
  InstallProtocol(controller, gController);
  InstallProtocol(disk, efi::DevicePathProtocol::kGuid, const_cast<uint8_t*>(disk_path.data()));
  InstallProtocol(disk, gDiskInfo);

  const uint16_t label = GetSataPortLabelIndex(disk);
  Require(label < kSataConnectors || label == kNoConnector, "a port has no connector");

  gBS->UninstallProtocolInterface(disk, &efi::DiskInfoProtocol::kGuid, &gDiskInfo);
  gBS->UninstallProtocolInterface(disk, &efi::DevicePathProtocol::kGuid,
                                  const_cast<uint8_t*>(disk_path.data()));
  gBS->UninstallProtocolInterface(controller, &efi::PciIoProtocol::kGuid, &gController);
  gBS->UninstallProtocolInterface(controller, &efi::DevicePathProtocol::kGuid,
                                  const_cast<uint8_t*>(controller_path.data()));
}

void CheckPortText() {
  for (const bool ide_mode : {false, true}) {
    const DriveLocation location{.ide_mode = ide_mode,
                                 .channel = gDrive.port,
                                 .device = gDrive.multiplier_port,
                                 .node_function = static_cast<uint8_t>(gDrive.pci_id),
                                 .behind_chipset = (gDrive.pci_id & 1) != 0,
                                 .processor_sata = static_cast<uint8_t>(gDrive.pci_id >> kWordBits),
                                 .status = static_cast<uint8_t>(gDrive.pci_id >> 8),
                                 .m2_status = static_cast<uint8_t>(gDrive.pci_id & kFirstWord)};
    if (const auto port = StoragePortOf(location))
      Require(*port < kStoragePortCount, "a drive is placed on a port that the list does not have");
  }
  if (const auto text = StoragePortText(gDrive.identify, gDrive.port % kStoragePortCount))
    Require(!text->empty(), "a port's entry is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fake::PowerOn();
  ByteReader in(ByteSpan(data, size));
  gDrive.port = in.U8();
  gDrive.multiplier_port = in.U8();
  gDrive.pci_id = in.U32();
  const auto path = DevicePath::Validate(in.Bytes(in.U16()));
  gDrive.identify = in.Rest();
  if (!in.ok()) return 0;
  if (path) CheckPortLabels(*path);
  CheckPortText();
  fake::gLog.clear();
  return 0;
}
