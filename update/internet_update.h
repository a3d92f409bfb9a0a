// The update tool's road to the update server: the connection popup, the download and the flash.
#pragma once

namespace foyer {

// True when the firmware's network stack is on. Otherwise asks, and on Yes switches it on and resets the
// machine, after which the update tool opens again by itself.
bool EnsureNetworkStack();

// Opens the connection popup over the tool's page; with a link already up, goes straight to the server's
// index.
void StartInternetUpdate();

}  // namespace foyer
