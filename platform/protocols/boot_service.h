// Tells a board when a UEFI loader runs.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct BootServiceProtocol {
  static constexpr Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  Status (*BeforeLoader)();
  Status (*AfterLoader)();
};

}  // namespace foyer
