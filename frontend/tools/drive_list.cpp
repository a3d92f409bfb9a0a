/*
 * Keeps a snapshot of the firmware's file-system volumes in gDriveList and opens files by "fsN:\"
 * paths against it. EnumerateFileSystems fills parallel vectors, so N is simply an index into
 * handles, usb, names and labelled_names. ParseVolumeNumber takes that index back out of a path
 * for OpenFileByPath, through which ListDirectory goes too. Paths therefore work only after
 * RefreshDriveList, and after another refresh the same N may mean another volume. FreeDriveList
 * empties the list, after which each path gives NotFound.
 */
#include "frontend/tools/drive_list.h"

#include <array>

#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "post_boot/upcalls.h"

namespace foyer {
namespace {

using efi::DevicePathKind;
using efi::DevicePathType;

// The shift rounds down: a volume of 1,572,864 bytes (1.5 MiB) is listed as 1 MB.
constexpr unsigned kMebibyteShift = 20;
// The information record is read into this many bytes: a label of more than 14 characters does not fit,
// and that volume is listed without its size.
constexpr size_t kVolumeInfoSize = 66;
// Larger than any image or profile that the tools read.
constexpr size_t kMaxWholeFileSize = size_t{64} << 20;
// Only "." is dropped; a ".." entry that the volume returns stays in the listing as a folder.
constexpr std::u16string_view kSelf = u".";

// On a USB device, unless a CD-ROM lies behind it or another bus comes first.
bool IsUsbVolume(efi::Handle handle) {
  const std::optional<DevicePath> path = DevicePath::OfHandle(handle);
  if (!path) return false;
  bool usb = false;
  for (const DevicePathNode& node : path->nodes()) {
    if (node.kind == DevicePathKind::CdRom) return false;
    if (node.type() == DevicePathType::Messaging) {
      // Several USB nodes in a row, as behind a hub, let the walk go on. The first messaging node
      // of another kind settles the answer: USB then SCSI gives true, SATA first gives false.
      if (node.kind != DevicePathKind::Usb) return usb;
      usb = true;
    }
  }
  return usb;
}

// The volume's size in MiB; none when its information cannot be read into the record's room.
std::optional<uint64_t> VolumeMebibytes(const File& root) {
  std::array<uint8_t, kVolumeInfoSize> record{};
  // In and out: the room on the call, the record's real size on return.
  size_t size = record.size();
  efi::FileProtocol* file = root.get();
  if (IsError(file->GetInfo(file, &efi::FileSystemInfo::kGuid, &size, record.data())) || size > record.size())
    return std::nullopt;
  // The reader covers only the bytes that the firmware reported, so that the zeroes behind them
  // are not read as fields of a short record.
  ByteReader in = ByteReader(ByteSpan(record)).Sub(size);
  const auto info = in.Read<efi::FileSystemInfo>();
  if (!in.ok()) return std::nullopt;
  return info.volume_size >> kMebibyteShift;
}

}  // namespace

bool DriveList::EnumerateFileSystems() {
  Clear();
  handles = LocateHandles<efi::SimpleFileSystemProtocol>();
  if (handles.empty()) return false;
  for (const efi::Handle handle : handles) usb.push_back(IsUsbVolume(handle));
  // Sized in advance so that a volume skipped below still has its place, with an empty label, and
  // the indexes of all four vectors stay in step.
  names.resize(handles.size());
  labelled_names.resize(handles.size());

  for (size_t volume = 0; volume < handles.size(); ++volume) {
    names[volume] = Format(u"fs%d:\\", volume);
    const Result<File> root = File::OpenVolume(handles[volume]);
    if (!root) continue;
    const std::optional<uint64_t> mebibytes = VolumeMebibytes(*root);
    labelled_names[volume] = mebibytes ? Format(u"fs%d:\\ [%d MB]", volume, *mebibytes) : names[volume];
    if (!usb[volume]) continue;
    // With fs0 on SATA and fs1 and fs2 on USB, fs2 gets ordinal 1: usb_indexes[1] is 2,
    // usb_names[1] is "fs2:\", but its label starts with "fs1:\". Open files with the name, since
    // the label's number counts USB volumes only.
    const size_t ordinal = usb_indexes.size();
    usb_indexes.push_back(volume);
    usb_names.push_back(names[volume]);
    usb_labelled_names.push_back(mebibytes ? Format(u"fs%d:\\ [%s %d MB]", ordinal, u"USB", *mebibytes)
                                           : names[volume]);
  }
  return true;
}

Result<File> DriveList::OpenFileByPath(std::u16string_view path, efi::FileMode mode) const {
  const size_t volume = ParseVolumeNumber(path);
  const size_t separator = path.find(u'\\');
  // An N too large for size_t arrives as SIZE_MAX and is refused by the same comparison.
  if (volume >= handles.size() || separator == std::u16string_view::npos) return Status::NotFound;
  // The path on the volume keeps its leading backslash: "fs1:\EFI\a.bin" opens "\EFI\a.bin" on
  // volume 1.
  Result<File> file = File::Open(handles[volume], path.substr(separator), mode);
  if (file && mode == efi::FileMode::Read) {
    if (const Status status = file->Seek(0); IsError(status)) return status;
  }
  return file;
}

std::optional<std::vector<DriveList::Entry>> DriveList::ListDirectory(std::u16string_view path,
                                                                      std::u16string_view extension,
                                                                      std::u16string_view other) const {
  const Result<File> folder = OpenFileByPath(path, efi::FileMode::Read);
  if (!folder) return std::nullopt;
  const Result<std::vector<FileEntry>> entries = folder->List();
  if (!entries) return std::nullopt;
  std::vector<Entry> kept;
  for (const FileEntry& entry : *entries) {
    if (entry.name == kSelf) continue;
    // The texts may stand anywhere, so ".rom" also keeps "a.rom.bak". An empty text is found in
    // every name and would let all files through.
    const bool named =
        entry.name.find(extension) != std::u16string::npos || entry.name.find(other) != std::u16string::npos;
    if (!entry.is_directory() && !named) continue;
    kept.push_back({.name = entry.name,
                    .directory = entry.is_directory(),
                    .size = entry.is_directory() ? 0 : entry.info.file_size,
                    .modified = entry.info.modified});
  }
  return kept;
}

// "fs12:\x" is cut to "fs12", trimmed to "s12" and then "12", and gives 12. Text with no digit at
// that place gives 0, the first volume, and not an error.
size_t DriveList::ParseVolumeNumber(std::u16string_view path) {
  std::u16string volume(path.substr(0, path.find(u':')));
  TrimCharacter(volume, u'f');
  TrimCharacter(volume, u's');
  std::u16string_view digits = volume;
  while (!digits.empty() && digits.front() == u' ') digits.remove_prefix(1);
  size_t number = 0;
  for (const char16_t digit : digits) {
    if (digit < u'0' || digit > u'9') break;
    const size_t value = static_cast<size_t>(digit - u'0');
    // Tested before the multiplication, which would otherwise wrap round to a small number that
    // could name a real volume.
    if (number > (SIZE_MAX - value) / 10) return SIZE_MAX;
    number = number * 10 + value;
  }
  return number;
}

Result<PoolBuffer> ReadWholeFile(const File& file) { return file.ReadAll(kMaxWholeFileSize); }

// Nothing here shortens the file: when the new bytes are fewer than the old ones, the old tail
// stays behind them.
Status WriteFileAtStart(const File& file, ByteSpan bytes) {
  if (const Status status = file.Seek(0); IsError(status)) return status;
  return file.Write(bytes);
}

void TrimCharacter(std::u16string& text, char16_t character) {
  const size_t first = text.find_first_not_of(character);
  // Covers an empty text as well as one made up of the character alone; past this point the search
  // from the end must find something.
  if (first == std::u16string::npos) {
    text.clear();
    return;
  }
  text = text.substr(first, text.find_last_not_of(character) - first + 1);
}

Status RefreshDriveList() {
  return gDriveList.EnumerateFileSystems() ? Status::Success : Status::Unsupported;
}

void FreeDriveList() { gDriveList.Clear(); }

}  // namespace foyer
