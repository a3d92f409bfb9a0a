#pragma once

#include "platform/uefi/protocols/simple_network.h"

namespace efi {

struct ManagedNetworkConfigData {
  uint32_t receive_queue_timeout;
  uint32_t transmit_queue_timeout;
  uint16_t protocol_type_filter;  // 0 receives every protocol.
  bool unicast_receive;
  bool multicast_receive;
  bool broadcast_receive;
  bool promiscuous_receive;
  bool flush_queues_on_reset;
  bool receive_timestamps;
  bool disable_background_polling;
};
static_assert(sizeof(ManagedNetworkConfigData) == 20);

struct ManagedNetworkReceiveData {
  Time timestamp;
  Event recycle;  // Signalled once the packet has been read.
  uint32_t packet_length;
  uint32_t header_length;
  uint32_t address_length;
  uint32_t data_length;
  bool broadcast;
  bool multicast;
  bool promiscuous;
  uint16_t protocol_type;
  const void* destination_address;
  const void* source_address;
  const void* media_header;
  const void* packet_data;  // After the media header.
};
static_assert(sizeof(ManagedNetworkReceiveData) == 80);

struct ManagedNetworkFragment {
  uint32_t length;
  void* buffer;
};

// Without a destination, the fragments start with the media header, of `header_length` bytes.
struct ManagedNetworkTransmitData {
  const MacAddress* destination_address;
  const MacAddress* source_address;
  uint16_t protocol_type;
  uint32_t data_length;  // Without the media header.
  uint16_t header_length;
  uint16_t fragment_count;
  ManagedNetworkFragment fragments[1];
};
static_assert(sizeof(ManagedNetworkTransmitData) == 48);

struct ManagedNetworkToken {
  Event event;
  Status status;
  union {
    ManagedNetworkReceiveData* receive;
    ManagedNetworkTransmitData* transmit;
  } packet;
};

struct ManagedNetworkProtocol {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr Guid kServiceBindingGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
  using Self = ManagedNetworkProtocol;

  Status (*GetModeData)(Self*, ManagedNetworkConfigData* config, SimpleNetworkMode* mode);
  // A null `config` takes the instance out of use, and cancels what it had queued.
  Status (*Configure)(Self*, const ManagedNetworkConfigData* config);
  void* McastIpToMac;
  void* Groups;
  Status (*Transmit)(Self*, ManagedNetworkToken* token);
  Status (*Receive)(Self*, ManagedNetworkToken* token);
  // A null token cancels all.
  Status (*Cancel)(Self*, ManagedNetworkToken* token);
  Status (*Poll)(Self*);
};
static_assert(sizeof(ManagedNetworkProtocol) == 64);

}  // namespace efi
