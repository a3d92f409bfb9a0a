// The vendor GUID under which the graphical setup keeps its own variables: the favourites (MyFav,
// CheckFavDelAll), the change log (BiosEventLog) and the update tool's choice of server (FTMActiveFlag). Each
// variable is declared beside the code that owns it.
#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr Guid kVendorVariableGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

}  // namespace foyer
