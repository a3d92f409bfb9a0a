#include "frontend/pages/drive_list.h"

#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/file.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/simple_file_system.h"
#include "post_boot/upcalls.h"

namespace foyer {
namespace {

constexpr unsigned kMegabyteShift = 20;
// The information record and a label of 14 characters: a longer label leaves the volume without a size.
constexpr size_t kVolumeInfoSize = 66;

// A USB node makes the volume a USB one, unless a CD-ROM lies behind it or another bus lies before it.
bool IsUsbVolume(efi::Handle volume) {
  const auto path = DevicePath::OfHandle(volume);
  if (!path) return false;
  bool usb = false;
  for (const DevicePathNode& node : path->nodes()) {
    if (node.kind == efi::DevicePathKind::CdRom) return false;
    if (node.type() == efi::DevicePathType::Messaging) {
      if (node.kind != efi::DevicePathKind::Usb) return usb;
      usb = true;
    }
  }
  return usb;
}

// In MiB; none when the volume cannot say.
std::optional<uint64_t> VolumeMegabytes(efi::Handle volume) {
  const auto root = File::OpenVolume(volume);
  if (!root) return std::nullopt;
  Bytes record(kVolumeInfoSize);
  size_t size = record.size();
  if (IsError(root->get()->GetInfo(root->get(), &efi::FileSystemInfo::kGuid, &size, record.data())))
    return std::nullopt;
  ByteReader in(record);
  in.Skip(offsetof(efi::FileSystemInfo, volume_size));
  const uint64_t volume_size = in.U64();
  if (!in.ok()) return std::nullopt;
  return volume_size >> kMegabyteShift;
}

}  // namespace

std::vector<efi::Handle> DriveVolumes(const DriveList& list) {
  std::vector<efi::Handle> volumes;
  for (const DriveEntry& drive : list.drives) volumes.push_back(drive.volume);
  return volumes;
}

bool EnumerateFileSystems(DriveList& list) {
  list = {};
  for (const efi::Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    const size_t place = list.drives.size();
    DriveEntry drive{.volume = volume, .name = Format(u"fs%d:\\", place), .usb = IsUsbVolume(volume)};
    const auto megabytes = VolumeMegabytes(volume);
    drive.labelled_name = megabytes ? Format(u"fs%d:\\ [%d MB]", place, *megabytes) : drive.name;
    if (drive.usb) {
      const size_t ordinal = list.usb_places.size();
      list.usb_places.push_back(place);
      list.usb_labelled_names.push_back(megabytes ? Format(u"fs%d:\\ [%s %d MB]", ordinal, u"USB", *megabytes)
                                                  : drive.name);
    }
    list.drives.push_back(std::move(drive));
  }
  return !list.drives.empty();
}

Status RefreshDriveList() { return EnumerateFileSystems(gDriveList) ? Status::Success : Status::Unsupported; }

void FreeDriveList() { gDriveList = {}; }

}  // namespace foyer
