#pragma once

#include "platform/uefi/guid.h"

namespace foyer {

// Announced, as a protocol that comes and goes, when setup is first entered in a boot.
inline constexpr Guid kSetupEnteredGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;

}  // namespace foyer
