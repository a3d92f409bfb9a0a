#include "board/boot_manager/boot_volumes.h"

#include <algorithm>
#include <array>

#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/uefi/file.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/disk_info.h"

namespace board {
namespace {

using namespace foyer;
using Kind = efi::DevicePathKind;

constexpr size_t kIdentifySize = 512, kAtaModelOffset = 54, kAtaModelLength = 40;
constexpr size_t kInquirySize = 256, kScsiModelOffset = 8, kScsiModelLength = 24;

// The printable words of a blank-padded field.
std::u16string CleanText(ByteSpan field) {
  std::u16string text;
  for (const uint8_t c : field) {
    if (c > ' ' && c <= '~')
      text += c;
    else if (!text.empty() && text.back() != ' ')
      text += ' ';
  }
  if (text.ends_with(' ')) text.pop_back();
  return text;
}

std::u16string ReadAtaModel(efi::DiskInfoProtocol* disk) {
  std::array<uint8_t, kIdentifySize> data{};
  uint32_t size = data.size();
  if (IsError(disk->Identify(disk, data.data(), &size))) return {};
  const auto model = std::span(data).subspan(kAtaModelOffset, kAtaModelLength);
  for (size_t i = 0; i < model.size(); i += 2) std::swap(model[i], model[i + 1]);
  return CleanText(model);
}

std::u16string ReadScsiModel(efi::DiskInfoProtocol* disk) {
  std::array<uint8_t, kInquirySize> data{};
  uint32_t size = data.size();
  if (IsError(disk->Inquiry(disk, data.data(), &size))) return {};
  return CleanText(std::span(data).subspan(kScsiModelOffset, kScsiModelLength));
}

std::u16string DriveModel(const DevicePath& path) {
  if (path.Find(Kind::Nvme)) return u"NVMe Drive";
  std::u16string model;
  if (const auto drive = path.Locate(efi::DiskInfoProtocol::kGuid)) {
    auto* disk = HandleProtocol<efi::DiskInfoProtocol>(drive->handle);
    model = path.Find(Kind::Sata) || path.Find(Kind::Atapi) ? ReadAtaModel(disk) : ReadScsiModel(disk);
  }
  return model.empty() ? u"Drive" : model;
}

std::u16string Describe(const DevicePath& path) {
  const auto partition = path.Find(Kind::HardDrive);
  const uint32_t number = partition ? ByteReader(partition->data).U32() : 1;
  return number == 1 ? DriveModel(path) : Format(u"%s, Partition %u", DriveModel(path), number);
}

}  // namespace

std::vector<BootVolume> FindBootVolumes() {
  std::vector<BootVolume> volumes;
  for (const efi::Handle handle : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    const auto path = DevicePath::OfHandle(handle);
    if (path && File::Open(handle, kRemovableMediaBootFile)) volumes.push_back({*path, Describe(*path)});
  }
  // A stick that happens to be plugged in does not get ahead of a built-in drive.
  std::stable_partition(volumes.begin(), volumes.end(),
                        [](const BootVolume& volume) { return !volume.path.Find(Kind::Usb); });
  return volumes;
}

}  // namespace board
