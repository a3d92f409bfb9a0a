// The folder that the update and profile tools browse: "fsN:\" and a path on the N-th volume of the drive
// list, held within the tools' path buffer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/file.h"

namespace foyer {

// 700 bytes of UTF-16 with the terminator.
inline constexpr size_t kMaxToolPathLength = 349;

class ToolFolder {
 public:
  explicit ToolFolder(std::u16string_view root = u"fs0:\\") : path_(root) {}

  const std::u16string& path() const { return path_; }
  // The root of a volume by its place in the drive list.
  void SetVolume(size_t number);
  void SetRoot(std::u16string_view root) { path_ = root; }
  // ".." goes up a level, any other name goes into that folder. False, with the path kept, when the new one
  // would not fit the buffer.
  bool Enter(std::u16string_view name);
  // The path of a file in the folder; none when it would not fit.
  std::optional<std::u16string> FilePath(std::u16string_view name) const;

 private:
  std::u16string path_;
};

struct FolderEntry {
  std::u16string name;
  bool directory = false;
  uint64_t size = 0;
  efi::Time modified{};
};

// The number N of "fsN:\...".
size_t ParseVolumeNumber(std::u16string_view path);
// Opens "fsN:\..." on the N-th of `volumes`.
Result<File> OpenToolPath(std::span<const efi::Handle> volumes, std::u16string_view path,
                          efi::FileMode mode = efi::FileMode::Read);
// The folders of a folder, but ".", and the files whose names hold either text, in the volume's order.
Result<std::vector<FolderEntry>> ListToolFolder(std::span<const efi::Handle> volumes,
                                                std::u16string_view path, std::u16string_view extension,
                                                std::u16string_view other);
// One row of a tool's file list.
std::u16string FolderLine(const FolderEntry& entry);

}  // namespace foyer
