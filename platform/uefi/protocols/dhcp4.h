#pragma once

#include "platform/uefi/protocols/ipv4.h"

namespace efi {

enum class Dhcp4State : uint32_t {
  Stopped = 0,
  Init = 1,
  Selecting = 2,
  Requesting = 3,
  Bound = 4,
  Renewing = 5,
  Rebinding = 6,
  InitReboot = 7,
  Rebooting = 8,
};

// An option as it stands in a packet: code, length and that many bytes of data.
struct Dhcp4PacketOption {
  uint8_t code;
  uint8_t length;
  uint8_t data[1];
};
static_assert(sizeof(Dhcp4PacketOption) == 3);

// Zero counts and null timeouts are the driver's defaults.
struct Dhcp4ConfigData {
  uint32_t discover_try_count;
  uint32_t* discover_timeout;
  uint32_t request_try_count;
  uint32_t* request_timeout;
  Ipv4Address client_address;
  void* callback;
  void* callback_context;
  uint32_t option_count;
  Dhcp4PacketOption** options;
};
static_assert(offsetof(Dhcp4ConfigData, client_address) == 32 && sizeof(Dhcp4ConfigData) == 72);

struct Dhcp4ModeData {
  Dhcp4State state;
  Dhcp4ConfigData config;
  Ipv4Address client_address;
  MacAddress client_mac_address;
  Ipv4Address server_address;
  Ipv4Address router_address;
  Ipv4Address subnet_mask;
  uint32_t lease_time;
  void* reply_packet;
};
static_assert(offsetof(Dhcp4ModeData, client_address) == 80 &&
              offsetof(Dhcp4ModeData, router_address) == 120);
static_assert(sizeof(Dhcp4ModeData) == 144);

struct Dhcp4Protocol {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr Guid kServiceBindingGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

  Status (*GetModeData)(Dhcp4Protocol*, Dhcp4ModeData*);
  // Null stops and forgets the configuration.
  Status (*Configure)(Dhcp4Protocol*, const Dhcp4ConfigData*);
  // With an event, returns at once and signals it when the process ends, bound or not.
  Status (*Start)(Dhcp4Protocol*, Event completion);
  void* RenewRebind;
  void* Release;
  Status (*Stop)(Dhcp4Protocol*);
  void* Build;
  void* TransmitReceive;
  void* Parse;
};
static_assert(sizeof(Dhcp4Protocol) == 72);

}  // namespace efi
