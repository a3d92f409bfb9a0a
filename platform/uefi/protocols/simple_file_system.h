#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class FileMode : uint64_t { Read = 1, ReadWrite = 3, Create = uint64_t{1} << 63 | ReadWrite };

enum class FileAttribute : uint64_t {
  ReadOnly = 0x01,
  Hidden = 0x02,
  System = 0x04,
  Directory = 0x10,
  Archive = 0x20
};

// The file's name follows, with its terminator.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;  // Of this record and the name.
  uint64_t file_size;
  uint64_t physical_size;
  Time created;
  Time accessed;
  Time modified;
  Flags<FileAttribute> attributes;
};
static_assert(sizeof(FileInfo) == 80);

// The volume's label follows, with its terminator.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;  // Of this record and the label.
  bool read_only;
  uint8_t padding[7];
  uint64_t volume_size;
  uint64_t free_space;
  uint32_t block_size;
};
static_assert(sizeof(FileSystemInfo) == 36);

struct FileProtocol {
  using Self = FileProtocol;

  uint64_t revision;
  Status (*Open)(Self*, Self** file, const char16_t* name, FileMode, uint64_t attributes);
  Status (*Close)(Self*);
  Status (*Delete)(Self*);
  Status (*Read)(Self*, size_t* size, void* buffer);
  Status (*Write)(Self*, size_t* size, const void* buffer);
  Status (*GetPosition)(Self*, uint64_t* position);
  Status (*SetPosition)(Self*, uint64_t position);
  Status (*GetInfo)(Self*, const Guid* type, size_t* size, void* buffer);
  Status (*SetInfo)(Self*, const Guid* type, size_t size, const void* buffer);
  Status (*Flush)(Self*);
};
static_assert(sizeof(FileProtocol) == 88);

struct SimpleFileSystemProtocol {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t revision;
  Status (*OpenVolume)(SimpleFileSystemProtocol*, FileProtocol** root);
};

}  // namespace efi
