// Lets a board put off a reset until the logo has been shown.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct PendingResetProtocol {
  static constexpr Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t pending;
  uint8_t reset_type;  // An efi::ResetType.
};

}  // namespace foyer
