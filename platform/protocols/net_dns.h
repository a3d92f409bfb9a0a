// The update tool's name resolution: one query for an A record, over UDP.
#pragma once

#include "platform/protocols/net_cable.h"

namespace foyer {

// Opaque to callers: the query's child, its tokens and its transaction.
struct DnsContext;

// The resolver's address and the station address come from `gNetEndpoints` (update/net/endpoints.h), and the
// address found goes there too.
struct NetDnsProtocol {
  static constexpr Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  efi::Handle image;
  efi::Handle handle;  // That carries the five network interfaces.
  // A pool array of the adapters that offer UDP; the caller frees it.
  Status (*DeviceHandle)(NetDnsProtocol*, size_t* count, efi::Handle** adapters);
  // Prepares a context for the station address and resolver of `gNetEndpoints`. OutOfResources, or success.
  Status (*Init)(NetDnsProtocol*, DnsContext** context, const efi::Ipv4Address* subnet_mask);
  // Opens the UDP child on the adapter, towards the resolver; the link's routes are added when one is given.
  // Aborted without an adapter.
  Status (*Connect)(NetDnsProtocol*, efi::Handle adapter, const NetLinkConfig* link, DnsContext* context);
  // Success with `gNetEndpoints.server` set; Timeout when the resolver is silent for ten seconds;
  // NotFound when its answer holds no address; ProtocolError when the answer is not to our question.
  Status (*GetIpByName)(NetDnsProtocol*, DnsContext* context, const char* host_name);
  // The same for the build's second name.
  Status (*GetIndexIpByName)(NetDnsProtocol*, DnsContext* context);
};

}  // namespace foyer
