// `NetPppoeProtocol` over the adapter's managed-network service.
#pragma once

#include "platform/protocols/net_pppoe.h"

namespace foyer {

// The table with every operation filled in; the installer sets `image` and `handle`.
NetPppoeProtocol NewNetPppoeProtocol();

}  // namespace foyer
