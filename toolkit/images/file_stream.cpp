#include "toolkit/images/file_stream.h"

#include <algorithm>
#include <iterator>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/loaded_image.h"

namespace foyer {
namespace {

constexpr uint8_t kBuiltInFont[] = {
#include "fonts/built_in_font.inc"
};

constexpr std::string_view kDriveScheme = "file://";
constexpr std::string_view kVolumePrefix = "fs";
constexpr std::string_view kVolumeEnd = ":\\";
constexpr size_t kSearchedVolumes = 10;
constexpr size_t kMaxNameLength = 511;
constexpr size_t kMaxVolumeInfoSize = 4096;
constexpr uint64_t kMaxWholeFileSize = 64 << 20;

// The file systems, and their labels, read once for each search.
struct Volumes {
  std::vector<efi::Handle> handles;
  std::vector<std::u16string> labels;
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::u16string VolumeLabel(efi::Handle volume) {
  const auto root = File::OpenVolume(volume);
  if (!root) return {};
  Bytes record(kMaxVolumeInfoSize);
  size_t size = record.size();
  if (IsError(root->get()->GetInfo(root->get(), &efi::FileSystemInfo::kGuid, &size, record.data())))
    return {};
  ByteReader in = ByteReader(record).Sub(size);
  in.Skip(sizeof(efi::FileSystemInfo));
  return in.Utf16Field(in.remaining() / sizeof(char16_t));
}

// Opens "fsN:\path". A volume whose label begins with "fsN" takes the place of volume N.
std::optional<FileStream> OpenVolumePath(const Volumes& volumes, std::string_view name, efi::FileMode mode) {
  const std::vector<efi::Handle>& handles = volumes.handles;
  const size_t colon = name.find(kVolumeEnd);
  if (name.size() > kMaxNameLength || !StartsWithIgnoringCase(name, kVolumePrefix) || colon == name.npos ||
      name.size() == colon + kVolumeEnd.size()) {
    return std::nullopt;
  }
  const auto number = ParseUnsigned(name.substr(kVolumePrefix.size(), colon - kVolumePrefix.size()));
  if (!number) return std::nullopt;

  const std::u16string volume_name = ToUtf16(name.substr(0, colon));
  const auto labelled = std::ranges::find_if(
      volumes.labels, [&](const std::u16string& label) { return label.starts_with(volume_name); });
  const auto found = static_cast<size_t>(labelled - volumes.labels.begin());
  if (labelled == volumes.labels.end() && *number >= handles.size()) return std::nullopt;

  auto file = File::Open(labelled != volumes.labels.end() ? handles[found] : handles[*number],
                         ToUtf16(name.substr(colon + 1)), mode);
  if (!file) return std::nullopt;
  const auto entry = file->Describe();
  if (!entry || entry->is_directory()) return std::nullopt;
  return FileStream(std::move(*file), entry->info.file_size);
}

std::optional<FileStream> SearchDrives(std::string_view path, efi::FileMode mode) {
  Volumes volumes{.handles = LocateHandles<efi::SimpleFileSystemProtocol>(), .labels = {}};
  std::ranges::transform(volumes.handles, std::back_inserter(volumes.labels), VolumeLabel);
  const size_t searched = std::min(volumes.handles.size(), kSearchedVolumes);
  const auto open_on = [&](size_t number) {
    std::string name(kVolumePrefix);
    name.append(1, static_cast<char>('0' + number)).append(kVolumeEnd).append(path);
    return OpenVolumePath(volumes, name, mode);
  };

  const auto* image = HandleProtocol<efi::LoadedImageProtocol>(gImageHandle);
  const auto own = static_cast<size_t>(std::ranges::find(volumes.handles, image ? image->device : nullptr) -
                                       volumes.handles.begin());
  std::optional<FileStream> stream = own < searched ? open_on(own) : std::nullopt;
  if (!stream) stream = OpenVolumePath(volumes, path, mode);
  for (size_t number = 0; !stream && number < searched; ++number) {
    if (number != own) stream = open_on(number);
  }
  return stream;
}

}  // namespace

size_t FileStream::Read(MutableByteSpan buffer) {
  if (buffer.size() > size_ - position_) return 0;
  size_t count = buffer.size();
  if (is_on_drive()) {
    count = std::min(count, file_.Read(buffer).value_or(0));
  } else {
    std::ranges::copy(built_in_.subspan(position_, count), buffer.begin());
  }
  position_ += count;
  return count == buffer.size() ? count : 0;
}

Status FileStream::Seek(uint64_t offset, SeekOrigin origin) {
  if (origin == SeekOrigin::End && is_on_drive() && offset != 0) return Status::Unsupported;
  const uint64_t base = origin == SeekOrigin::Current ? position_ : 0;
  if (offset > size_ - base) return is_on_drive() ? Status::NotFound : Status::InvalidParameter;

  const uint64_t target = origin == SeekOrigin::End ? size_ : base + offset;
  const Status status = is_on_drive() ? file_.Seek(target) : Status::Success;
  if (!IsError(status)) position_ = target;
  return status;
}

std::optional<FileStream> FileOpen(std::string_view name, efi::FileMode mode) {
  if (StartsWithIgnoringCase(name, kDriveScheme)) return SearchDrives(name.substr(kDriveScheme.size()), mode);
  if (name == kBuiltInFontName) return FileStream(kBuiltInFont);
  return std::nullopt;
}

Result<PoolBuffer> ReadWholeFile(std::string_view name) {
  std::optional<FileStream> stream = FileOpen(name);
  if (!stream) return Status::NotFound;
  if (stream->size() > kMaxWholeFileSize) return Status::BadBufferSize;
  auto contents = PoolBuffer::Allocate(stream->size());
  if (contents && stream->Read(contents->span()) != contents->size()) return Status::DeviceError;
  return contents;
}

}  // namespace foyer
