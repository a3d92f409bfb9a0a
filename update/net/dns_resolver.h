// The resolver of the internet update: one A query over UDP to the resolver of `gNetEndpoints`.
#pragma once

#include "platform/protocols/net_dns.h"

namespace foyer {

// The table to install; the installer sets its two handles.
NetDnsProtocol& DnsProtocol();

}  // namespace foyer
