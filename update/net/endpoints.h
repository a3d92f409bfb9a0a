// The addresses that the update flow, the resolver and the HTTP client pass among themselves.
#pragma once

#include "platform/uefi/protocols/ipv4.h"

namespace foyer {

struct NetEndpoints {
  efi::Ipv4Address resolver;  // Set by the flow before the resolver's Init.
  efi::Ipv4Address station;   // The address from which the resolver asks; set with it.
  efi::Ipv4Address server;    // The update server, as resolved; the HTTP client connects to it.
};

inline NetEndpoints gNetEndpoints;

}  // namespace foyer
