#pragma once

#include "platform/uefi/system_table.h"

namespace efi {

struct LoadedImageProtocol {
  static constexpr Guid kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  uint32_t revision;
  Handle parent;
  SystemTable* system_table;
  Handle device;
  const DevicePathProtocol* file_path;
  void* reserved;
  uint32_t load_options_size;
  const void* load_options;
  void* image_base;
  uint64_t image_size;
  MemoryType code_type;
  MemoryType data_type;
  Status (*Unload)(Handle image);
};
static_assert(sizeof(LoadedImageProtocol) == 96);

}  // namespace efi
