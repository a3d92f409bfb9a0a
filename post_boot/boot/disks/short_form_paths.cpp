#include "post_boot/boot/disks/short_form_paths.h"

#include <limits>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/uefi/hard_drive_node.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/simple_file_system.h"
#include "platform/uefi/protocols/usb_io.h"
#include "post_boot/boot/launch.h"

namespace foyer {
namespace {

using efi::DevicePathKind;
using efi::UsbIoProtocol;

std::optional<efi::HardDriveNode> ReadPartition(const DevicePathNode& node) {
  if (node.kind != DevicePathKind::HardDrive || node.data.size() < sizeof(efi::HardDriveNode))
    return std::nullopt;
  return ByteReader(node.data).Read<efi::HardDriveNode>();
}

bool IsSamePartition(const efi::HardDriveNode& a, const efi::HardDriveNode& b) {
  return a.partition == b.partition && a.signature_type == b.signature_type && a.signature == b.signature;
}

// A field of all ones matches every device.
template <typename Field>
bool ReadAndMatch(ByteReader& in, Field actual) {
  const auto wanted = in.Read<Field>();
  return in.ok() && (wanted == actual || wanted == std::numeric_limits<Field>::max());
}

bool MatchesClass(ByteReader in, const efi::UsbDeviceDescriptor& device) {
  return ReadAndMatch(in, device.vendor_id) && ReadAndMatch(in, device.product_id) &&
         ReadAndMatch(in, device.device_class) && ReadAndMatch(in, device.device_subclass) &&
         ReadAndMatch(in, device.device_protocol);
}

std::u16string ReadSerialNumber(UsbIoProtocol& usb, uint8_t string_index) {
  uint16_t* languages = nullptr;
  uint16_t table_size = 0;
  if (string_index == 0 || IsError(usb.GetSupportedLanguages(&usb, &languages, &table_size))) return {};
  if (!languages || table_size < sizeof(*languages)) return {};
  PoolPtr<char16_t> serial;
  if (IsError(usb.GetStringDescriptor(&usb, languages[0], string_index, serial.out()))) return {};
  return std::u16string(ViewOf(serial.get()));
}

bool MatchesWwid(ByteReader in, UsbIoProtocol& usb, const efi::UsbDeviceDescriptor& device) {
  in.U16();  // The interface number.
  if (in.U16() != device.vendor_id || in.U16() != device.product_id || !in.ok()) return false;
  return in.Utf16Field(in.remaining() / sizeof(char16_t)) ==
         ReadSerialNumber(usb, device.serial_number_string);
}

bool Matches(const DevicePathNode& node, efi::Handle handle) {
  auto* usb = HandleProtocol<UsbIoProtocol>(handle);
  efi::UsbDeviceDescriptor device{};
  if (!usb || IsError(usb->GetDeviceDescriptor(usb, &device))) return false;
  return node.kind == DevicePathKind::UsbClass ? MatchesClass(node.data, device)
                                               : MatchesWwid(node.data, *usb, device);
}

bool HoldsRemovableMediaLoader(efi::Handle volume) {
  const auto path = DevicePath::OfHandle(volume);
  if (!path || !HasProtocol(volume, efi::SimpleFileSystemProtocol::kGuid)) return false;
  const auto image = LoadBootImage(path->WithFile(kRemovableMediaBootFile));
  if (image) gBS->UnloadImage(*image);
  return static_cast<bool>(image);
}

}  // namespace

bool IsShortFormHardDrivePath(const DevicePath& path) {
  return !path.empty() && path.nodes().front().kind == DevicePathKind::HardDrive;
}

std::optional<DevicePath> ExpandHardDriveDevicePath(const DevicePath& path) {
  const auto wanted = path.empty() ? std::nullopt : ReadPartition(path.nodes().front());
  if (!wanted) return std::nullopt;

  for (const efi::Handle handle : LocateHandles<efi::BlockIoProtocol>()) {
    const auto* block_io = HandleProtocol<efi::BlockIoProtocol>(handle);
    const auto candidate = DevicePath::OfHandle(handle);
    if (!block_io || !block_io->media->logical_partition || !candidate || candidate->empty()) continue;
    const auto partition = ReadPartition(candidate->nodes().back());
    if (partition && IsSamePartition(*partition, *wanted)) return candidate->With(path.Slice(1));
  }
  return std::nullopt;
}

efi::Handle FindRemovableBootFileSystem(const DevicePath& path) {
  if (path.empty()) return nullptr;
  const DevicePathNode node = path.nodes().front();
  if (node.kind != DevicePathKind::UsbClass && node.kind != DevicePathKind::UsbWwid) return nullptr;

  for (const efi::Handle device : LocateHandles<UsbIoProtocol>()) {
    if (!Matches(node, device)) continue;
    // The users of a disk's Disk IO are its partitions, or the file system on the disk itself.
    for (const auto& user : ListProtocolUsers(device, efi::kDiskIoGuid))
      if (HoldsRemovableMediaLoader(user.controller)) return user.controller;
  }
  return nullptr;
}

}  // namespace foyer
