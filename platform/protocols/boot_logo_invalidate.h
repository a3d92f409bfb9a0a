#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Foyer installs this. A driver that draws over the logo calls it, so that the operating system is not told
// that the logo is still on the screen.
struct BootLogoInvalidateProtocol {
  static constexpr Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  Status (*InvalidateBootLogo)();
};

}  // namespace foyer
