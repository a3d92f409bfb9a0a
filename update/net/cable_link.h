// The DHCP link of the internet update.
#pragma once

#include "platform/protocols/net_cable.h"

namespace foyer {

// The table to install; the installer sets its image handle.
NetCableProtocol& CableProtocol();

}  // namespace foyer
