#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Lets a board leave out the user password at POST, as on a fast boot. Without it the password is asked for.
struct PasswordPolicyProtocol {
  static constexpr Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t skip_post_check;
  uint8_t reserved[68];
  uint8_t check_anyway;  // 1 overrules `skip_post_check`.
};
static_assert(offsetof(PasswordPolicyProtocol, check_anyway) == 69);

}  // namespace foyer
