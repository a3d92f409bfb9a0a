// What the IPv4 protocols share: addresses and the service binding through which a child is made.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

// In network order, as on the wire.
struct Ipv4Address {
  uint8_t bytes[4];

  constexpr bool operator==(const Ipv4Address&) const = default;
  constexpr bool is_zero() const { return *this == Ipv4Address{}; }
};
static_assert(sizeof(Ipv4Address) == 4 && alignof(Ipv4Address) == 1);

// Of any kind of address; an IPv4 or MAC address fills its first bytes.
struct MacAddress {
  uint8_t bytes[32];
};
static_assert(sizeof(MacAddress) == 32);

// Every network protocol is reached through a child of its adapter's binding; the binding's GUID is the
// protocol's `kServiceBindingGuid`.
struct ServiceBindingProtocol {
  // A null `child` becomes a new handle.
  Status (*CreateChild)(ServiceBindingProtocol*, Handle* child);
  Status (*DestroyChild)(ServiceBindingProtocol*, Handle child);
};
static_assert(sizeof(ServiceBindingProtocol) == 16);

// On each adapter that IPv4 runs on.
inline constexpr Guid kIp4ServiceBindingGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;

// The configuration protocol of the first version. The platform has none, so a board marks its adapters with
// the GUID alone.
inline constexpr Guid kIp4ConfigProtocolGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

}  // namespace efi
