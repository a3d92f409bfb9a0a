#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct RngProtocol {
  static constexpr Guid kGuid = "3152BCA5-EADE-433D-862E-C01CDC291F44"_guid;

  void* GetInfo;
  // A null algorithm is the source's own choice.
  Status (*GetRng)(RngProtocol*, const Guid* algorithm, size_t size, uint8_t* bytes);
};

}  // namespace efi
