#include "update/tool_folder.h"

#include "platform/base/format.h"

namespace foyer {
namespace {

constexpr std::u16string_view kParent = u"..";
constexpr std::u16string_view kSelf = u".";
constexpr char16_t kSeparator = u'\\';

}  // namespace

void ToolFolder::SetVolume(size_t number) { path_ = Format(u"fs%d:\\", number); }

bool ToolFolder::Enter(std::u16string_view name) {
  if (name == kParent) {
    // fs0:\A\B\ becomes fs0:\A\; the root stays.
    const size_t last = path_.find_last_of(kSeparator, path_.size() >= 2 ? path_.size() - 2 : 0);
    if (last != std::u16string::npos && last + 1 < path_.size()) path_.resize(last + 1);
    return true;
  }
  if (path_.size() + name.size() + 1 > kMaxToolPathLength) return false;
  path_.append(name).push_back(kSeparator);
  return true;
}

std::optional<std::u16string> ToolFolder::FilePath(std::u16string_view name) const {
  if (path_.size() + name.size() > kMaxToolPathLength) return std::nullopt;
  return path_ + std::u16string(name);
}

size_t ParseVolumeNumber(std::u16string_view path) {
  std::u16string_view volume = path.substr(0, path.find(u':'));
  while (!volume.empty() && volume.front() == u'f') volume.remove_prefix(1);
  while (!volume.empty() && volume.front() == u's') volume.remove_prefix(1);
  while (!volume.empty() && volume.front() == u' ') volume.remove_prefix(1);
  size_t number = 0;
  for (const char16_t digit : volume) {
    if (digit < u'0' || digit > u'9') break;
    const size_t next = number * 10 + (digit - u'0');
    if (next / 10 != number) return SIZE_MAX;
    number = next;
  }
  return number;
}

Result<File> OpenToolPath(std::span<const efi::Handle> volumes, std::u16string_view path,
                          efi::FileMode mode) {
  const size_t number = ParseVolumeNumber(path);
  const size_t separator = path.find(kSeparator);
  if (number >= volumes.size() || separator == std::u16string_view::npos) return Status::NotFound;
  return File::Open(volumes[number], path.substr(separator), mode);
}

Result<std::vector<FolderEntry>> ListToolFolder(std::span<const efi::Handle> volumes,
                                                std::u16string_view path, std::u16string_view extension,
                                                std::u16string_view other) {
  auto folder = OpenToolPath(volumes, path);
  if (!folder) return folder.status();
  auto entries = folder->List();
  if (!entries) return entries.status();
  std::vector<FolderEntry> kept;
  for (const FileEntry& entry : *entries) {
    if (entry.name == kSelf) continue;
    const bool wanted = entry.is_directory() || entry.name.find(extension) != std::u16string::npos ||
                        entry.name.find(other) != std::u16string::npos;
    if (wanted) kept.push_back({entry.name, entry.is_directory(), entry.info.file_size, entry.info.modified});
  }
  return kept;
}

std::u16string FolderLine(const FolderEntry& entry) {
  const efi::Time& time = entry.modified;
  const std::u16string stamp =
      Format(u"%02d/%02d/%d %02d:%02d", time.month, time.day, time.year, time.hour, time.minute);
  if (entry.directory) return Format(u"%s          %s        %s", stamp, u"<DIR>", entry.name);
  return Format(u"%s     %10d        %s", stamp, entry.size, entry.name);
}

}  // namespace foyer
