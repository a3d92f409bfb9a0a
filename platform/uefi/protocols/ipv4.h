// What the IPv4 protocols share: addresses, and the GUIDs of their service bindings.
#pragma once

#include "platform/uefi/protocols/service_binding.h"
#include "platform/uefi/protocols/simple_network.h"
#include "platform/uefi/types.h"

namespace efi {

// In network order, as on the wire.
struct Ipv4Address {
  uint8_t bytes[4];

  constexpr bool operator==(const Ipv4Address&) const = default;
  constexpr bool is_zero() const { return *this == Ipv4Address{}; }
};
static_assert(sizeof(Ipv4Address) == 4 && alignof(Ipv4Address) == 1);

// On each adapter that IPv4 runs on.
inline constexpr Guid kIp4ServiceBindingGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
// The IPv4 protocol itself, on each child of that binding.
inline constexpr Guid kIp4ProtocolGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
// A child of that binding, which Foyer only holds open: its members are not used, so not declared.
struct Ip4Protocol {
  static constexpr Guid kGuid = kIp4ProtocolGuid;
  static constexpr Guid kServiceBindingGuid = kIp4ServiceBindingGuid;
};

// The configuration protocol of the first version. The platform has none, so a board marks its adapters with
// the GUID alone.
inline constexpr Guid kIp4ConfigProtocolGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

}  // namespace efi
