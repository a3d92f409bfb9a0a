// The update tool's cable link: an IPv4 lease by DHCP for one adapter.
#pragma once

#include "platform/uefi/protocols/ipv4.h"

namespace foyer {

struct NetRouteEntry {
  efi::Ipv4Address subnet;
  efi::Ipv4Address mask;
  efi::Ipv4Address gateway;  // A route without one is never added.
};
static_assert(sizeof(NetRouteEntry) == 12);

// Where an adapter stands on its network, from a lease or as the user typed it. `routes` is a pool array of
// `route_count` entries that belongs to whoever holds the configuration.
struct NetLinkConfig {
  efi::Ipv4Address station;
  efi::Ipv4Address subnet_mask;
  uint32_t route_count;
  NetRouteEntry* routes;
};
static_assert(offsetof(NetLinkConfig, routes) == 16 && sizeof(NetLinkConfig) == 24);

struct NetCableProtocol {
  static constexpr Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  efi::Handle image;  // The agent that opens the adapters' protocols; set by the installer.
  // A pool array of the adapters that offer DHCP; the caller frees it.
  Status (*DeviceHandle)(NetCableProtocol*, size_t* count, efi::Handle** adapters);
  // Obtains a lease, or takes the one that the adapter holds, and describes it with one default route.
  // Timeout when no server answers within about ten seconds; NoMapping when the process ends unbound.
  Status (*Start)(NetCableProtocol*, efi::Handle adapter, NetLinkConfig* link);
  // The lease is left to the platform's driver: this does nothing.
  Status (*Stop)(NetCableProtocol*);
};

}  // namespace foyer
