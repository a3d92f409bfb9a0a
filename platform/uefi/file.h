#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/simple_file_system.h"

namespace foyer {

struct FileEntry {
  std::u16string name;
  efi::FileInfo info;

  bool is_directory() const { return info.attributes.Has(efi::FileAttribute::Directory); }
};

// An open file or directory of a Simple File System volume.
class File {
 public:
  File() = default;
  File(File&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
  File& operator=(File other) noexcept {
    std::swap(file_, other.file_);
    return *this;
  }
  ~File();

  static Result<File> OpenVolume(efi::Handle volume);
  // Opens a path from the root of a volume.
  static Result<File> Open(efi::Handle volume, std::u16string_view path,
                           efi::FileMode mode = efi::FileMode::Read);
  // Opens a path from this directory.
  Result<File> Open(std::u16string_view path, efi::FileMode mode = efi::FileMode::Read) const;

  efi::FileProtocol* get() const { return file_; }

  Result<FileEntry> Describe() const;
  // The entries of this directory, in the volume's order.
  Result<std::vector<FileEntry>> List() const;

  // Gives the count of bytes read, which is short only at the end of the file.
  Result<size_t> Read(MutableByteSpan buffer) const;
  // The whole file; BadBufferSize when it is longer than `max_size`.
  Result<PoolBuffer> ReadAll(size_t max_size) const;
  // Writes and flushes; a short write gives VolumeFull.
  Status Write(ByteSpan bytes) const;
  Status Seek(uint64_t position) const { return file_->SetPosition(file_, position); }
  Status Resize(uint64_t size) const;
  // Fails when the new name is taken.
  Status Rename(std::u16string_view name) const;
  // Closes the file as well.
  Status Delete();

 private:
  explicit File(efi::FileProtocol* file) : file_(file) {}
  Status Update(FileEntry entry) const;

  efi::FileProtocol* file_ = nullptr;
};

}  // namespace foyer
