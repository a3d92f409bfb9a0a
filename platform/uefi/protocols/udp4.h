#pragma once

#include "platform/uefi/protocols/ipv4.h"

namespace efi {

struct Udp4ConfigData {
  bool accept_broadcast;
  bool accept_promiscuous;
  bool accept_any_port;
  bool allow_duplicate_port;
  uint8_t type_of_service;
  uint8_t time_to_live;
  bool do_not_fragment;
  uint32_t receive_timeout;
  uint32_t transmit_timeout;
  bool use_default_address;
  Ipv4Address station_address;
  Ipv4Address subnet_mask;
  uint16_t station_port;  // 0: the driver chooses one.
  Ipv4Address remote_address;
  uint16_t remote_port;
};
static_assert(offsetof(Udp4ConfigData, station_address) == 17 &&
              offsetof(Udp4ConfigData, station_port) == 26);
static_assert(offsetof(Udp4ConfigData, remote_port) == 32 && sizeof(Udp4ConfigData) == 36);

struct Udp4SessionData {
  Ipv4Address source_address;
  uint16_t source_port;
  Ipv4Address destination_address;
  uint16_t destination_port;
};
static_assert(offsetof(Udp4SessionData, destination_address) == 6 && sizeof(Udp4SessionData) == 12);

struct Udp4FragmentData {
  uint32_t length;
  void* buffer;
};
static_assert(sizeof(Udp4FragmentData) == 16);

struct Udp4TransmitData {
  Udp4SessionData* session;  // Null: the configured peer.
  Ipv4Address* gateway;
  uint32_t data_length;
  uint32_t fragment_count;
  Udp4FragmentData fragments[1];
};
static_assert(offsetof(Udp4TransmitData, fragments) == 24 && sizeof(Udp4TransmitData) == 40);

// The driver's buffers; signalling `recycle` gives them back.
struct Udp4ReceiveData {
  Time time_stamp;
  Event recycle;
  Udp4SessionData session;
  uint32_t data_length;
  uint32_t fragment_count;
  Udp4FragmentData fragments[1];
};
static_assert(offsetof(Udp4ReceiveData, data_length) == 36 && offsetof(Udp4ReceiveData, fragments) == 48);

struct Udp4CompletionToken {
  Event event;
  Status status;
  union {
    Udp4ReceiveData* receive;
    Udp4TransmitData* transmit;
  } packet;
};
static_assert(sizeof(Udp4CompletionToken) == 24);

struct Udp4Protocol {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr Guid kServiceBindingGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  // Any output may be null.
  Status (*GetModeData)(Udp4Protocol*, Udp4ConfigData*, void* ip4_mode, void* network_config, void* snp_mode);
  // Null resets the child and ends every pending token.
  Status (*Configure)(Udp4Protocol*, const Udp4ConfigData*);
  void* Groups;
  Status (*Routes)(Udp4Protocol*, bool remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                   const Ipv4Address* gateway);
  Status (*Transmit)(Udp4Protocol*, Udp4CompletionToken*);
  Status (*Receive)(Udp4Protocol*, Udp4CompletionToken*);
  Status (*Cancel)(Udp4Protocol*, Udp4CompletionToken*);
  Status (*Poll)(Udp4Protocol*);
};
static_assert(sizeof(Udp4Protocol) == 64);

}  // namespace efi
