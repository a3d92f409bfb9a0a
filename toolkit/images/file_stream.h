// Fonts and pictures by name. "file://PATH" is looked for on the drives, the driver's own first; PATH may
// also name its volume, as in "fs1:\logo.png". Any other name is that of a file built into the driver.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/file.h"

namespace foyer {

inline constexpr std::string_view kBuiltInFontName = "DroidSans.ttf";

enum class SeekOrigin { Start, Current, End };

// An open file, on a drive or built in. Destroying it closes it.
class FileStream {
 public:
  explicit FileStream(ByteSpan built_in) : built_in_(built_in), size_(built_in.size()) {}
  FileStream(File file, uint64_t size) : file_(std::move(file)), size_(size) {}

  uint64_t size() const { return size_; }
  uint64_t position() const { return position_; }

  // All or nothing: gives the size of the buffer, or 0 when the file cannot fill it.
  size_t Read(MutableByteSpan buffer);
  // Never moves past the end. From the end, a file on a drive takes no offset but 0, and a built-in one
  // ignores it.
  Status Seek(uint64_t offset, SeekOrigin origin);

 private:
  bool is_on_drive() const { return file_.get() != nullptr; }

  File file_;
  ByteSpan built_in_;
  uint64_t size_;
  uint64_t position_ = 0;
};

// None when there is no such file.
std::optional<FileStream> FileOpen(std::string_view name, efi::FileMode mode = efi::FileMode::Read);

Result<PoolBuffer> ReadWholeFile(std::string_view name);

}  // namespace foyer
