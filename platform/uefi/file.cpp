#include "platform/uefi/file.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr size_t kMaxRecordSize = 64 * 1024;
// More than a FAT directory can hold: a listing that goes on past this runs in a circle.
constexpr size_t kMaxDirectoryEntries = 65536;

// Calls `fetch(&size, buffer)` for a file-information record; EndOfFile when it gives an empty one.
template <typename Fetch>
Result<FileEntry> FetchEntry(Fetch fetch) {
  Bytes record(sizeof(efi::FileInfo));
  size_t size = record.size();
  Status status = fetch(&size, record.data());
  if (status == Status::BufferTooSmall && size <= kMaxRecordSize) {
    record.resize(size);
    status = fetch(&size, record.data());
  }
  if (IsError(status)) return status;
  if (size == 0) return Status::EndOfFile;

  ByteReader in = ByteReader(record).Sub(size);
  FileEntry entry;
  entry.info = in.Read<efi::FileInfo>();
  entry.name = in.Utf16Field(in.remaining() / sizeof(char16_t));
  if (!in.ok()) return Status::VolumeCorrupted;
  return entry;
}

}  // namespace

File::~File() {
  if (file_) file_->Close(file_);
}

Result<File> File::OpenVolume(efi::Handle volume) {
  auto* file_system = HandleProtocol<efi::SimpleFileSystemProtocol>(volume);
  if (!file_system) return Status::Unsupported;
  efi::FileProtocol* root = nullptr;
  if (const Status status = file_system->OpenVolume(file_system, &root); IsError(status)) return status;
  return File(root);
}

Result<File> File::Open(efi::Handle volume, std::u16string_view path, efi::FileMode mode) {
  const auto root = OpenVolume(volume);
  if (!root) return root.status();
  return root->Open(path, mode);
}

Result<File> File::Open(std::u16string_view path, efi::FileMode mode) const {
  efi::FileProtocol* file = nullptr;
  const Status status = file_->Open(file_, &file, std::u16string(path).c_str(), mode, /*attributes=*/0);
  if (IsError(status)) return status;
  return File(file);
}

Result<FileEntry> File::Describe() const {
  return FetchEntry(
      [&](size_t* size, void* buffer) { return file_->GetInfo(file_, &efi::FileInfo::kGuid, size, buffer); });
}

Result<std::vector<FileEntry>> File::List() const {
  if (const Status status = Seek(0); IsError(status)) return status;
  std::vector<FileEntry> entries;
  while (entries.size() <= kMaxDirectoryEntries) {
    auto entry = FetchEntry([&](size_t* size, void* buffer) { return file_->Read(file_, size, buffer); });
    if (entry.status() == Status::EndOfFile) return entries;
    if (!entry) return entry.status();
    entries.push_back(std::move(*entry));
  }
  return Status::VolumeCorrupted;
}

Result<size_t> File::Read(MutableByteSpan buffer) const {
  size_t size = buffer.size();
  if (const Status status = file_->Read(file_, &size, buffer.data()); IsError(status)) return status;
  return size;
}

Result<PoolBuffer> File::ReadAll(size_t max_size) const {
  const auto entry = Describe();
  if (!entry) return entry.status();
  if (entry->is_directory()) return Status::Unsupported;
  if (entry->info.file_size > max_size) return Status::BadBufferSize;
  if (const Status status = Seek(0); IsError(status)) return status;
  auto contents = PoolBuffer::Allocate(entry->info.file_size);
  if (!contents) return contents;
  const auto count = Read(contents->span());
  if (!count) return count.status();
  if (*count != contents->size()) return Status::EndOfFile;
  return contents;
}

Status File::Write(ByteSpan bytes) const {
  size_t size = bytes.size();
  if (const Status status = file_->Write(file_, &size, bytes.data()); IsError(status)) return status;
  if (size != bytes.size()) return Status::VolumeFull;
  return file_->Flush(file_);
}

Status File::Resize(uint64_t size) const {
  auto entry = Describe();
  if (!entry) return entry.status();
  entry->info.file_size = size;
  return Update(std::move(*entry));
}

Status File::Rename(std::u16string_view name) const {
  auto entry = Describe();
  if (!entry) return entry.status();
  entry->name = name;
  return Update(std::move(*entry));
}

Status File::Update(FileEntry entry) const {
  entry.info.size = sizeof(entry.info) + (entry.name.size() + 1) * sizeof(char16_t);
  const Bytes record = ByteWriter().Write(entry.info).Utf16Z(entry.name).Take();
  return file_->SetInfo(file_, &efi::FileInfo::kGuid, record.size(), record.data());
}

Status File::Delete() {
  efi::FileProtocol* file = std::exchange(file_, nullptr);
  const Status status = file->Delete(file);
  return status == Status::WarnDeleteFailure ? Status::AccessDenied : status;
}

}  // namespace foyer
