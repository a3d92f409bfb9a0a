#pragma once

namespace foyer {

// Lets the board report lost or changed CMOS settings, and asks for setup when it says so.
void CheckCmosState();

}  // namespace foyer
