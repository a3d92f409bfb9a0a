// Gives a board a turn whenever the POST hot keys are polled.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct PostKeyServiceProtocol {
  static constexpr Guid kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  Status (*Poll)(PostKeyServiceProtocol*, size_t reserved);
};

}  // namespace foyer
