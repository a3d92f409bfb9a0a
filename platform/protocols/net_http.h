// The update tool's HTTP client: one TCP connection to the update server, and the server's index.
#pragma once

#include "platform/protocols/net_cable.h"

namespace foyer {

// Opaque to callers outside update/: the connection, the bodies received and the index's best release.
struct HttpSession;

// What a failed request or response returns.
inline constexpr Status kHttpFailure = static_cast<Status>(~uint64_t{0});

struct NetHttpProtocol {
  static constexpr Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  efi::Handle image;
  efi::Handle handle;    // That carries the five network interfaces.
  HttpSession* session;  // Set by the caller once connected.
  // A pool array of the adapters that offer TCP; the caller frees it.
  Status (*DeviceHandle)(NetHttpProtocol*, size_t* count, efi::Handle** adapters);
  // Always succeeds; writes the address only when the text is a dotted quad, which blanks may surround.
  Status (*StrToIpv4Address)(const char16_t* text, efi::Ipv4Address* address);
  // A session for a station address and mask. OutOfResources, or success.
  Status (*Init)(NetHttpProtocol*, HttpSession** session, const efi::Ipv4Address* station,
                 const efi::Ipv4Address* subnet_mask);
  // Connects to port 80 of `gNetEndpoints.server`, adding the link's routes when one is given. Aborted
  // without an adapter; Timeout when the server does not answer.
  Status (*Connect)(NetHttpProtocol*, efi::Handle adapter, const NetLinkConfig* link, HttpSession* session);
  // Fetches and reads the index at `path`; success leaves its newest release in the session. `kHttpFailure`
  // for a request that could not be sent or an answer that is not 200, the receive's status otherwise.
  Status (*GetIndex)(NetHttpProtocol*, HttpSession* session, const char* host, const char* path);
  void* reserved;
  // Closes the connection and releases its child.
  Status (*Disconnect)(NetHttpProtocol*, HttpSession* session);
  const char16_t* output_file_name;  // Of the copies on USB drives: the zip's, or its member's base name.
};

}  // namespace foyer
