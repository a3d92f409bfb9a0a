// The DHCP link of the internet update.
#pragma once

#include "platform/protocols/net_cable.h"
#include "platform/uefi/result.h"

namespace foyer {

// The table to install; the installer sets its image handle.
NetCableProtocol& CableProtocol();

// The link of the fixed-address mode: the address and mask as entered, and one default route through the
// gateway. Its route is pool memory, as a lease's is.
Result<NetLinkConfig> FixedLink(const efi::Ipv4Address& station, const efi::Ipv4Address& subnet_mask,
                                const efi::Ipv4Address& gateway);

}  // namespace foyer
