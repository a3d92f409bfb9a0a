#include "post_boot/boot/legacy/device_names.h"

#include "engine/strings/hii_strings.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "post_boot/boot/disks/disk.h"
#include "strings/legacy_devices.h"

namespace foyer {
namespace {

using efi::BbsDeviceType;
using efi::DevicePathKind;

constexpr size_t kMaxNameLength = 50;
constexpr uint64_t kBytesPerSegment = 16;
constexpr size_t kMacAddressSize = 6;

// The IDENTIFY word that lists the Serial ATA generations that a drive speaks.
constexpr size_t kSataCapabilitiesWord = 76;
constexpr uint16_t kSataGenerationBits = 0b110;
constexpr uint16_t kWordNotReported = 0xFFFF;

enum class UsbClass : uint8_t { Physical = 5, MassStorage = 8 };

// A number in a node's data.
struct Field {
  uint8_t offset = 0;
  uint8_t width = 0;

  uint64_t Of(const DevicePathNode& node) const { return ByteReader(node.data).Seek(offset).Unsigned(width); }
};

constexpr Field kUsbClassField{4, 1};

struct NodeName {
  DevicePathKind kind;
  StringId format;
  Field first = {};
  Field second = {};
};

constexpr NodeName kNodeNames[] = {
    {DevicePathKind::Scsi, str::kScsiDevice, {0, 2}, {2, 2}},
    {DevicePathKind::FibreChannel, str::kFibreChannelDevice, {4, 8}, {12, 8}},
    {DevicePathKind::Ieee1394, str::kIeee1394Device},
    {DevicePathKind::Usb, str::kUsbPortDevice, {0, 1}},
    {DevicePathKind::I2o, str::kI2oDevice, {0, 4}},
    {DevicePathKind::InfiniBand, str::kInfiniBandDevice, {36, 8}},
    {DevicePathKind::VendorMessaging, str::kVendorDevice},
    {DevicePathKind::Ipv4, str::kIpv4Device, {8, 2}},
    {DevicePathKind::Ipv6, str::kIpv6Device, {32, 2}},
    {DevicePathKind::Uart, str::kUartDevice, {4, 8}},
    {DevicePathKind::LogicalUnit, str::kUsbLogicalDevice, {0, 1}},
    {DevicePathKind::Sata, str::kUsbSataDevice, {0, 2}},
    {DevicePathKind::Iscsi, str::kUsbIscsiDevice, {4, 8}},
};

// The BBS table has the floppy first, then the master and the slave of each IDE channel.
bool IsSerialAta(const BbsTable& table, size_t index) {
  if (index == 0 || (index - 1) / 2 >= table.channels.size()) return false;
  const ByteSpan identify = table.channels[(index - 1) / 2].identify[(index - 1) % 2];
  const uint16_t word = ByteReader(identify).Seek(kSataCapabilitiesWord * sizeof(uint16_t)).U16();
  return word != kWordNotReported && (word & kSataGenerationBits) != 0;
}

std::u16string AtapiName(ByteReader in, bool serial) {
  static constexpr StringId kPositions[] = {str::kPrimaryMaster, str::kPrimarySlave, str::kSecondaryMaster,
                                            str::kSecondarySlave};
  const size_t channel = in.U8();
  const size_t position = channel * 2 + in.U8();
  if (serial) return Format(OwnText(str::kSataDevice), position);
  return OwnText(position < std::size(kPositions) ? kPositions[position] : str::kUnknownDevice);
}

std::u16string MacName(ByteReader in) {
  std::string address;
  for (const uint8_t byte : in.Bytes(kMacAddressSize))
    address += Format(address.empty() ? "%02X" : ":%02X", byte);
  return Format(OwnText(str::kMacDevice), address);
}

std::u16string UsbClassName(UsbClass usb_class) {
  const StringId format = usb_class == UsbClass::Physical      ? str::kUsbPhysicalDevice
                          : usb_class == UsbClass::MassStorage ? str::kUsbMassStorageDevice
                                                               : str::kUsbClassDevice;
  return Format(OwnText(format), usb_class);
}

std::optional<std::u16string> NameOfNode(const DevicePathNode& node, bool serial_ata) {
  if (node.kind == DevicePathKind::Atapi) return AtapiName(node.data, serial_ata);
  if (node.kind == DevicePathKind::MacAddress) return MacName(node.data);
  if (node.kind == DevicePathKind::UsbClass)
    return UsbClassName(static_cast<UsbClass>(kUsbClassField.Of(node)));
  for (const NodeName& name : kNodeNames) {
    if (name.kind == node.kind)
      return Format(OwnText(name.format), name.first.Of(node), name.second.Of(node));
  }
  return std::nullopt;
}

StringId TypeName(BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::Floppy:
      return str::kFloppyType;
    case BbsDeviceType::HardDisk:
      return str::kHardDiskType;
    case BbsDeviceType::CdRom:
      return str::kCdRomType;
    case BbsDeviceType::Usb:
      return str::kUsbType;
    case BbsDeviceType::Network:
      return str::kNetworkType;
    case BbsDeviceType::Bev:
      return str::kBevType;
    default:
      return str::kUnknownDevice;
  }
}

// The text lies in real-mode memory.
std::optional<std::u16string> ReadDescription(const efi::BbsEntry& device) {
  const uint64_t address = device.description_segment * kBytesPerSegment + device.description_offset;
  if (address == 0) return std::nullopt;
  std::u16string text;
  while (text.size() < kMaxNameLength) {
    const uint8_t character = hw::Read8(address + text.size());
    if (character == 0) break;
    text.push_back(character);
  }
  return text;
}

// A drive that only an option ROM serves has no handle of its own in the table.
std::optional<DevicePath> FindOptionRomDrive(const efi::BbsEntry& device) {
  for (const efi::Handle handle : LocateHandles<efi::BlockIoProtocol>()) {
    auto path = DevicePath::OfHandle(handle);
    const auto node = path ? path->Find(kLegacyDriveNode) : std::nullopt;
    if (!node) continue;
    ByteReader in(node->data);
    if (in.U8() == device.bus && in.U8() == device.device && in.U8() == device.function &&
        in.U64() == device.drive_number && in.ok())
      return path;
  }
  return std::nullopt;
}

}  // namespace

std::u16string DescribeLegacyDevice(const BbsTable& table, size_t index) {
  const efi::BbsEntry& device = table.entries[index];
  auto name = ReadDescription(device);
  if (!name) {
    name = Format(u"%s %s", GetLegacyDeviceName(table, index).value_or(OwnText(str::kUnknownDevice)),
                  OwnText(TypeName(device.device_type)));
  }

  auto path = table.PathOf(index);
  if (!path && device.device_type != BbsDeviceType::CdRom) path = FindOptionRomDrive(device);
  if (const auto size = path ? GetOptionSizeSuffix(*path) : std::nullopt)
    name = Format(u"%s %s ", TrimTrailingBlanks(*name), *size);
  return name->substr(0, kMaxNameLength);
}

std::optional<std::u16string> GetLegacyDeviceName(const BbsTable& table, size_t index) {
  const auto path = table.PathOf(index);
  if (!path) return std::nullopt;
  std::optional<std::u16string> last;
  for (const DevicePathNode& node : path->nodes()) {
    if (auto name = NameOfNode(node, IsSerialAta(table, index))) last = name->substr(0, kMaxNameLength);
  }
  return last;
}

}  // namespace foyer
