// The PPPoE link of the internet update, and the record through which the firmware's IP stack sends over it.
#pragma once

#include "platform/uefi/protocols/managed_network.h"
#include "platform/uefi/protocols/service_binding.h"

namespace foyer {

inline constexpr size_t kPppoeTextField = 41;  // 40 ASCII characters and a NUL.

// The account, which the caller zero-fills and fills in; `PPPOEInit` completes the rest, and the link keeps
// it until it ends.
struct PppoeConfigData {
  uint8_t* service_name;
  uint32_t service_name_length;
  uint8_t* ACName;
  uint32_t ac_name_length;
  uint8_t* ac_cookie;
  uint32_t ac_cookie_length;
  uint32_t retry_count;
  uint16_t phase_protocol;  // Of the PPP phase in progress.
  uint16_t lcp_request_length;
  uint16_t mru;
  uint8_t accm_option;
  uint8_t mru_option;
  uint8_t login_length;
  uint8_t password_length;
  char Login_Name[kPppoeTextField];
  char Login_Password[kPppoeTextField];
  uint8_t ip_address[4];
  uint8_t primary_dns[4];
  uint8_t secondary_dns[4];
};

namespace pppoe {
class MnpLink;
}

// One link, made by `PPPOEInit`. The caller may take the managed-network child out of use through `mnp`.
struct PppoeService {
  efi::ServiceBindingProtocol* mnp_service_binding;
  efi::ManagedNetworkProtocol* mnp;
  efi::ServiceBindingProtocol* ip4_service_binding;
  void* ip4;
  pppoe::MnpLink* link;  // What only the link's own code sees.
};

struct NetPppoeProtocol {
  static constexpr Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;
  using Self = NetPppoeProtocol;

  efi::Handle image;   // The agent that opens the adapters' protocols; set by the caller.
  efi::Handle handle;  // Where the caller installed this.
  // The adapters: the handles of the managed-network service binding, in a pool array for the caller to free.
  Status (*DeviceHandle)(Self*, size_t* count, efi::Handle** handles);
  // Opens the adapter for a link, and completes `config`, which must stay until the link ends.
  Status (*PPPOEInit)(Self*, efi::Handle adapter, PppoeService** service, PppoeConfigData* config);
  // Finds a concentrator and opens a session with it. Unsupported when none answers in time.
  Status (*Discovery)(Self*, PppoeService* service);
  // Brings PPP up over the session: link control, authentication, then the addresses, each 4 bytes in
  // network order. NotReady before discovery; Unsupported when link control or IPCP fails; InvalidParameter
  // when the account is refused; Timeout when the peer goes quiet; Aborted when it ends the session.
  Status (*Session)(Self*, PppoeService* service, uint8_t* local_address, uint8_t* dns_server);
  // Ends the session, if any, and stops receiving.
  Status (*PPPOE_Stop)(Self*, PppoeService* service);
};
static_assert(sizeof(NetPppoeProtocol) == 7 * sizeof(void*));

// What the firmware's IP stack needs to send inside the session. It is installed once, on the driver's image
// handle, and the same record is filled in for each link.
struct [[gnu::packed]] VornPppoeData {
  static constexpr Guid kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;
  static constexpr uint16_t kEtherType = 0x8864;
  static constexpr uint8_t kVersionType = 0x11;
  static constexpr uint16_t kIpProtocol = 0x0021;

  uint8_t enabled;  // 1 while the link is up.
  uint8_t ClientAddress[6];
  uint8_t ServerAddress[6];
  uint8_t reserved;
  uint16_t ether_type;  // kEtherType, little-endian.
  uint8_t version_type;
  uint8_t code;
  uint8_t session_id[2];  // In network order.
  uint16_t ppp_protocol;  // kIpProtocol, little-endian.
};
static_assert(sizeof(VornPppoeData) == 22);

}  // namespace foyer
