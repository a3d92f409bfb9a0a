#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Under boot-flow condition 7 the board starts the operating system itself.
struct FastBootProtocol {
  static constexpr Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  Status (*Launch)();
};

}  // namespace foyer
