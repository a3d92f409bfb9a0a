#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Boot device selection: takes over when all drivers have been dispatched, and never returns.
struct BdsProtocol {
  static constexpr Guid kGuid = "665E3FF6-46CC-11D4-9A38-0090273FC14D"_guid;

  void (*Entry)(BdsProtocol*);
};

}  // namespace efi
