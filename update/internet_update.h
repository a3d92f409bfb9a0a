// The update tool's road to the update server: the connection popup, the download and the flash.
#pragma once

#include <cstdint>

#include "frontend/vendor_variables.h"

namespace foyer {

// Missing, or 1: the first update server.
inline constexpr VariableName kFtmActiveVariable{u"FTMActiveFlag", kVendorVariableGuid};
inline constexpr uint8_t kFirstServerFlag = 1;

// True when the firmware's network stack is on. Otherwise asks, and on Yes switches it on and resets the
// machine, after which the update tool opens again by itself.
bool EnsureNetworkStack();

// Opens the connection popup over the tool's page; with a link already up, goes straight to the server's
// index.
void StartInternetUpdate();

}  // namespace foyer
