#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Says which port of its controller a drive is attached to.
struct DiskInfoProtocol {
  static constexpr Guid kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;
  using Self = DiskInfoProtocol;

  Guid interface;
  Status (*Inquiry)(Self*, void* data, uint32_t* size);
  Status (*Identify)(Self*, void* data, uint32_t* size);
  void* SenseData;
  Status (*WhichIde)(Self*, uint32_t* port, uint32_t* multiplier_port);
};
static_assert(offsetof(DiskInfoProtocol, WhichIde) == 40);

}  // namespace efi
