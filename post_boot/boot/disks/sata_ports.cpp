#include "post_boot/boot/disks/sata_ports.h"

#include <algorithm>
#include <array>

#include "platform/base/byte_reader.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"
#include "platform/uefi/protocols/pci_io.h"

namespace foyer {
namespace {

using efi::DevicePathKind;
using PortTable = std::array<uint8_t, 8>;

struct PciAddress {
  uint8_t device = 0;
  uint8_t function = 0;

  bool operator==(const PciAddress&) const = default;
};

struct PciId {
  uint16_t vendor = 0;
  uint16_t device = 0;
};

// In IDE mode a second PCI function serves the channels behind those of the first.
constexpr PortTable kIdeLabelIndexes = {0, 1, 2, 3, 4, 5, 7, 0};
constexpr uint8_t kSecondIdeFunction = 5;
constexpr uint64_t kIdeChannels = 2;
constexpr uint64_t kDrivesPerIdeChannel = 2;

// The chipset's controller.
constexpr PciAddress kChipsetAddress{0, 1};
constexpr uint16_t kChipsetVendor = 0x1022;
constexpr uint16_t kChipsetDevices[] = {0x43B5, 0x43B6, 0x43B7, 0x43B8, 0x43C8};
constexpr PortTable kChipsetLabels = {1, 2, 5, 6, 3, 4, 7, 8};

// The processor's controller, one port of which the M.2 slot can take over.
struct ProcessorController {
  PciAddress address;
  bool check_device_id;
  uint8_t m2_port;
  uint64_t m2_strap;  // Set while the port is not routed to the slot.
};
constexpr ProcessorController kProcessorControllers[] = {
    {{0x11, 0}, false, 1, 0xFED81676},
    {{0, 2}, true, 3, 0xFED8161A},
    {{0, 0}, true, 1, 0xFED8161A},
};
constexpr uint16_t kProcessorDevices[] = {0x7901, 0x7904};
constexpr PortTable kProcessorLabels = {5, 6, 5, 6, 1, 1, 1, 1};
constexpr uint64_t kM2OverrideStrap = 0xFED816D2;
constexpr uint8_t kStrapMask = 0x81;

bool IsStrapSet(uint64_t address) { return (hw::Read8(address) & kStrapMask) != 0; }

bool IsOneOf(std::span<const uint16_t> ids, uint16_t id) { return std::ranges::find(ids, id) != ids.end(); }

uint16_t LabelIndex(const PortTable& labels, uint32_t port) {
  return port < labels.size() ? static_cast<uint16_t>(labels[port] - 1) : kNoConnector;
}

uint16_t IdeLabelIndex(PciAddress address, uint32_t port, uint32_t multiplier_port) {
  const uint64_t position = multiplier_port + (address.function == kSecondIdeFunction ? kIdeChannels : 0);
  const uint64_t index = port + kDrivesPerIdeChannel * position;
  return index < kIdeLabelIndexes.size() ? kIdeLabelIndexes[index] : kNoConnector;
}

uint16_t AhciLabelIndex(PciAddress address, PciId id, uint32_t port) {
  if (address == kChipsetAddress && id.vendor == kChipsetVendor && IsOneOf(kChipsetDevices, id.device))
    return LabelIndex(kChipsetLabels, port);

  for (const ProcessorController& controller : kProcessorControllers) {
    if (address != controller.address) continue;
    if (controller.check_device_id && !IsOneOf(kProcessorDevices, id.device)) continue;
    const bool is_m2 =
        port == controller.m2_port && !IsStrapSet(controller.m2_strap) && !IsStrapSet(kM2OverrideStrap);
    return is_m2 ? kM2Slot : LabelIndex(kProcessorLabels, port);
  }
  return kNoConnector;
}

std::optional<PciId> ReadControllerId(const DevicePath& disk) {
  const auto controller = disk.Locate(efi::PciIoProtocol::kGuid);
  auto* pci = controller ? HandleProtocol<efi::PciIoProtocol>(controller->handle) : nullptr;
  PciId id;
  if (!pci || IsError(pci->ConfigRead(pci, efi::PciWidth::U32, efi::kPciIdOffset, 1, &id)))
    return std::nullopt;
  return id;
}

}  // namespace

uint16_t GetSataPortLabelIndex(efi::Handle disk) {
  const auto path = DevicePath::OfHandle(disk);
  auto* info = HandleProtocol<efi::DiskInfoProtocol>(disk);
  uint32_t port = 0;
  uint32_t multiplier_port = 0;
  if (!path || !info || IsError(info->WhichIde(info, &port, &multiplier_port))) return kNoConnector;

  std::optional<PciAddress> address;
  std::optional<DevicePathKind> bus;
  for (const DevicePathNode& node : path->nodes()) {
    if (node.type() == efi::DevicePathType::Messaging) bus = node.kind;
    if (node.kind != DevicePathKind::Pci) continue;
    ByteReader in(node.data);
    const uint8_t function = in.U8();
    address = PciAddress{in.U8(), function};
  }
  if (!address || !bus || bus == DevicePathKind::Nvme) return kNoConnector;
  if (bus == DevicePathKind::Atapi) return IdeLabelIndex(*address, port, multiplier_port);

  const auto id = ReadControllerId(*path);
  return id ? AhciLabelIndex(*address, *id, port) : kNoConnector;
}

}  // namespace foyer
