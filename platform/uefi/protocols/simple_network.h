#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Room for any kind of hardware address; Ethernet uses the first 6 bytes.
struct MacAddress {
  uint8_t bytes[32];
};
static_assert(sizeof(MacAddress) == 32);

struct SimpleNetworkMode {
  static constexpr size_t kMaxMulticastFilters = 16;

  uint32_t state;
  uint32_t address_size;
  uint32_t media_header_size;
  uint32_t max_packet_size;
  uint32_t nv_ram_size;
  uint32_t nv_ram_access_size;
  uint32_t receive_filter_mask;
  uint32_t receive_filter_setting;
  uint32_t max_multicast_filters;
  uint32_t multicast_filters;
  MacAddress multicast_filter[kMaxMulticastFilters];
  MacAddress current_address;
  MacAddress broadcast_address;
  MacAddress permanent_address;
  uint8_t interface_type;
  bool address_changeable;
  bool multiple_transmits;
  bool media_present_supported;
  bool media_present;
};
static_assert(offsetof(SimpleNetworkMode, current_address) == 552);
static_assert(sizeof(SimpleNetworkMode) == 656);

struct SimpleNetworkProtocol {
  static constexpr Guid kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;
  using Self = SimpleNetworkProtocol;

  uint64_t revision;
  void* Start;
  void* Stop;
  void* Initialize;
  void* Reset;
  void* Shutdown;
  void* ReceiveFilters;
  void* StationAddress;
  void* Statistics;
  void* MCastIpToMac;
  void* NvData;
  // `transmitted` gets a buffer that an earlier Transmit was given and is done with, or null.
  Status (*GetStatus)(Self*, uint32_t* interrupts, void** transmitted);
  // With a `header_size`, the device fills in the media header from the addresses and the protocol.
  Status (*Transmit)(Self*, size_t header_size, size_t size, void* buffer, const MacAddress* source,
                     const MacAddress* destination, const uint16_t* protocol);
  // `size` says the room in `buffer`, and becomes the frame's size; NotReady when nothing came.
  Status (*Receive)(Self*, size_t* header_size, size_t* size, void* buffer, MacAddress* source,
                    MacAddress* destination, uint16_t* protocol);
  Event wait_for_packet;
  SimpleNetworkMode* mode;
};
static_assert(sizeof(SimpleNetworkProtocol) == 128);

}  // namespace efi
