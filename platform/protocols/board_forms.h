// The board's form sets that Foyer singles out by GUID. The board's forms (board/forms/) declare the same
// GUID in their own sources, from which the package list and the setup data are made.
#pragma once

#include "platform/uefi/guid.h"

namespace foyer {

// The main form set: its pages are setup's tabs, and the stores of its variables share its GUID.
inline constexpr Guid kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

}  // namespace foyer
