#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class FileType : uint8_t {
  All = 0x00,
  Raw = 0x01,
  Freeform = 0x02,
  Driver = 0x07,
  Application = 0x09,
  FirmwareVolumeImage = 0x0B,
  Pad = 0xF0,
};

enum class SectionType : uint8_t {
  All = 0x00,
  Compression = 0x01,
  GuidDefined = 0x02,
  Pe32 = 0x10,
  DxeDepex = 0x13,
  UserInterface = 0x15,
  FirmwareVolumeImage = 0x17,
  FreeformSubtypeGuid = 0x18,
  Raw = 0x19,
};

struct FirmwareVolume2Protocol {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;
  using Self = FirmwareVolume2Protocol;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  Status (*ReadFile)(Self*, const Guid* file, void** buffer, size_t* size, FileType* type,
                     uint32_t* attributes, uint32_t* authentication);
  Status (*ReadSection)(Self*, const Guid* file, SectionType, size_t instance, void** buffer, size_t* size,
                        uint32_t* authentication);
  void* WriteFile;
  Status (*GetNextFile)(Self*, void* key, FileType* type, Guid* file, uint32_t* attributes, size_t* size);
  uint32_t key_size;
  Handle parent;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(FirmwareVolume2Protocol) == 80);

}  // namespace efi
