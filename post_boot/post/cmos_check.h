#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

// Byte 1 is 1 after a CMOS-state check, and is cleared.
inline constexpr VariableName kCmosFailFlagVariable{u"CMOSfailflag",
                                                    "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};

// Lets the board report lost or changed CMOS settings, and asks for setup when it says so.
void CheckCmosState();

}  // namespace foyer
