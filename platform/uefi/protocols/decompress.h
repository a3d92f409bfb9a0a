#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct DecompressProtocol {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;
  using Self = DecompressProtocol;

  Status (*GetInfo)(Self*, const void* source, uint32_t size, uint32_t* destination_size,
                    uint32_t* scratch_size);
  Status (*Decompress)(Self*, const void* source, uint32_t size, void* destination, uint32_t destination_size,
                       void* scratch, uint32_t scratch_size);
};

}  // namespace efi
