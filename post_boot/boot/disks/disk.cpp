#include "post_boot/boot/disks/disk.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/block_io.h"
#include "platform/uefi/protocols/component_name.h"

namespace foyer {
namespace {

using efi::BlockIoProtocol;
using efi::DevicePathKind;

constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr unsigned kMegabyteShift = 20;
constexpr size_t kMaxModelLength = 100;

const efi::BlockIoMedia* MediaOf(efi::Handle handle) {
  const auto* block_io = HandleProtocol<BlockIoProtocol>(handle);
  return block_io ? block_io->media : nullptr;
}

bool IsPartition(efi::Handle handle) {
  const efi::BlockIoMedia* media = MediaOf(handle);
  return media && media->logical_partition;
}

bool IsDriveNode(const DevicePathNode& node) {
  return node.kind == DevicePathKind::Atapi || node.kind == DevicePathKind::Usb ||
         node.kind == DevicePathKind::Sata || node.kind == DevicePathKind::Nvme ||
         node.kind == kLegacyDriveNode;
}

std::u16string_view AskControllerName(efi::Handle driver, efi::Handle controller, efi::Handle child) {
  using Names = efi::ComponentName2Protocol;
  static constexpr struct {
    Guid version;
    const char* language;
  } kAttempts[] = {{Names::kGuid, "en-US"}, {Names::kGuid, "en"}, {Names::kFirstVersionGuid, "eng"}};

  for (const auto& [version, language] : kAttempts) {
    auto* names = static_cast<Names*>(HandleProtocol(driver, version));
    const char16_t* name = nullptr;
    if (names && !IsError(names->GetControllerName(names, controller, child, language, &name)) && name)
      return name;
  }
  return {};
}

// Asks the drivers that have `protocol` of the controller open.
std::u16string_view AskDriversOf(const Guid& protocol, efi::Handle controller, efi::Handle child) {
  for (const auto& user : ListProtocolUsers(controller, protocol)) {
    if (!user.attributes.Has(efi::OpenAttribute::ByDriver)) continue;
    if (const auto name = AskControllerName(user.agent, controller, child); !name.empty()) return name;
  }
  return {};
}

std::u16string_view GetDiskIoControllerName(efi::Handle disk) {
  if (const auto name = AskDriversOf(efi::kDiskIoGuid, disk, nullptr); !name.empty()) return name;

  const DevicePath path = DevicePath::OfHandle(disk).value_or(DevicePath());
  for (size_t length = path.nodes().size(); length-- > 1;) {
    const auto parent = path.Slice(0, length).Locate(efi::DevicePathProtocol::kGuid);
    if (!parent) continue;
    // A host controller has no Disk IO, so the bus driver that made the disk is found through whichever
    // protocol of the parent it holds.
    for (const Guid& protocol : ListProtocols(parent->handle))
      if (const auto name = AskDriversOf(protocol, parent->handle, disk); !name.empty()) return name;
  }
  return {};
}

}  // namespace

efi::Handle GetWholeDiskHandle(efi::Handle handle) {
  if (!IsPartition(handle)) return handle;
  const DevicePath path = DevicePath::OfHandle(handle).value_or(DevicePath());
  for (size_t length = path.nodes().size(); length-- > 1;) {
    const auto above = path.Slice(0, length).Locate(BlockIoProtocol::kGuid);
    if (above && !IsPartition(above->handle)) return above->handle;
  }
  return handle;
}

std::optional<std::u16string> GetOptionSizeSuffix(const DevicePath& path) {
  if (std::ranges::none_of(path.nodes(), IsDriveNode)) return std::nullopt;
  const auto device = path.Locate(BlockIoProtocol::kGuid);
  const efi::BlockIoMedia* media = device ? MediaOf(GetWholeDiskHandle(device->handle)) : nullptr;
  if (!media || !media->present || media->block_size == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%dMB) ", (media->last_block + 1) * media->block_size >> kMegabyteShift);
}

std::u16string GetDiskModelText(efi::Handle disk) {
  const std::u16string_view name = GetDiskIoControllerName(GetWholeDiskHandle(disk));
  return std::u16string(TrimTrailingBlanks(name.substr(0, kMaxModelLength)));
}

}  // namespace foyer
