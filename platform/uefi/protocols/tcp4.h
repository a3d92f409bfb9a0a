#pragma once

#include "platform/uefi/protocols/ipv4.h"

namespace efi {

struct Tcp4AccessPoint {
  bool use_default_address;
  Ipv4Address station_address;
  Ipv4Address subnet_mask;
  uint16_t station_port;  // 0: the driver chooses one.
  Ipv4Address remote_address;
  uint16_t remote_port;
  bool active;
};
static_assert(offsetof(Tcp4AccessPoint, station_port) == 10 && offsetof(Tcp4AccessPoint, active) == 18);
static_assert(sizeof(Tcp4AccessPoint) == 20);

// Timeouts in seconds.
struct Tcp4Option {
  uint32_t receive_buffer_size;
  uint32_t send_buffer_size;
  uint32_t max_syn_backlog;
  uint32_t connection_timeout;
  uint32_t data_retries;
  uint32_t fin_timeout;
  uint32_t time_wait_timeout;
  uint32_t keep_alive_probes;
  uint32_t keep_alive_time;
  uint32_t keep_alive_interval;
  bool enable_nagle;
  bool enable_time_stamp;
  bool enable_window_scaling;
  bool enable_selective_ack;
  bool enable_path_mtu_discovery;
};
static_assert(offsetof(Tcp4Option, enable_nagle) == 40 && sizeof(Tcp4Option) == 48);

struct Tcp4ConfigData {
  uint8_t type_of_service;
  uint8_t time_to_live;
  Tcp4AccessPoint access_point;
  Tcp4Option* options;  // Null: the driver's defaults.
};
static_assert(offsetof(Tcp4ConfigData, access_point) == 2 && sizeof(Tcp4ConfigData) == 32);

struct Tcp4CompletionToken {
  Event event;
  Status status;
};
static_assert(sizeof(Tcp4CompletionToken) == 16);

struct Tcp4FragmentData {
  uint32_t length;
  void* buffer;
};
static_assert(sizeof(Tcp4FragmentData) == 16);

// Our buffers; on completion the lengths say how much of them was filled.
struct Tcp4ReceiveData {
  bool urgent;
  uint32_t data_length;
  uint32_t fragment_count;
  Tcp4FragmentData fragments[1];
};
static_assert(offsetof(Tcp4ReceiveData, fragments) == 16 && sizeof(Tcp4ReceiveData) == 32);

struct Tcp4TransmitData {
  bool push;
  bool urgent;
  uint32_t data_length;
  uint32_t fragment_count;
  Tcp4FragmentData fragments[1];
};
static_assert(offsetof(Tcp4TransmitData, data_length) == 4 && sizeof(Tcp4TransmitData) == 32);

struct Tcp4IoToken {
  Tcp4CompletionToken completion;
  union {
    Tcp4ReceiveData* receive;
    Tcp4TransmitData* transmit;
  } packet;
};
static_assert(sizeof(Tcp4IoToken) == 24);

struct Tcp4CloseToken {
  Tcp4CompletionToken completion;
  bool abort_on_close;
};
static_assert(sizeof(Tcp4CloseToken) == 24);

// The states of a connection, as the driver reports them (RFC 9293's, in this order).
enum class Tcp4ConnectionState : uint32_t {
  Closed = 0,
  Listen = 1,
  SynSent = 2,
  SynReceived = 3,
  Established = 4,
  FinWait1 = 5,
  FinWait2 = 6,
  Closing = 7,
  TimeWait = 8,
  CloseWait = 9,
  LastAck = 10,
};

struct Tcp4Protocol {
  static constexpr Guid kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;
  static constexpr Guid kServiceBindingGuid = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

  // Every out parameter may be null.
  Status (*GetModeData)(Tcp4Protocol*, Tcp4ConnectionState* state, Tcp4ConfigData* config, void* ip4_mode,
                        void* network_config, void* snp_mode);
  // Null resets the child: the connection is dropped and every pending token ends.
  Status (*Configure)(Tcp4Protocol*, const Tcp4ConfigData*);
  Status (*Routes)(Tcp4Protocol*, bool remove, const Ipv4Address* subnet, const Ipv4Address* mask,
                   const Ipv4Address* gateway);
  Status (*Connect)(Tcp4Protocol*, Tcp4CompletionToken*);
  void* Accept;
  Status (*Transmit)(Tcp4Protocol*, Tcp4IoToken*);
  Status (*Receive)(Tcp4Protocol*, Tcp4IoToken*);
  Status (*Close)(Tcp4Protocol*, Tcp4CloseToken*);
  Status (*Cancel)(Tcp4Protocol*, Tcp4CompletionToken*);
  Status (*Poll)(Tcp4Protocol*);
};
static_assert(sizeof(Tcp4Protocol) == 80);

}  // namespace efi
