#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct UsbDeviceRequest {
  uint8_t request_type;
  uint8_t request;
  uint16_t value;
  uint16_t index;
  uint16_t length;
};
static_assert(sizeof(UsbDeviceRequest) == 8);

enum class UsbDirection : uint32_t { In, Out, NoData };

struct UsbDeviceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint16_t usb_version;
  uint8_t device_class;
  uint8_t device_subclass;
  uint8_t device_protocol;
  uint8_t max_packet_size;
  uint16_t vendor_id;
  uint16_t product_id;
  uint16_t device_version;
  uint8_t manufacturer_string;
  uint8_t product_string;
  uint8_t serial_number_string;
  uint8_t configuration_count;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

struct UsbInterfaceDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t number;
  uint8_t alternate_setting;
  uint8_t endpoint_count;
  uint8_t interface_class;
  uint8_t interface_subclass;
  uint8_t interface_protocol;
  uint8_t name_string;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

struct [[gnu::packed]] UsbEndpointDescriptor {
  uint8_t length;
  uint8_t descriptor_type;
  uint8_t address;
  uint8_t attributes;
  uint16_t max_packet_size;
  uint8_t interval;
};
static_assert(sizeof(UsbEndpointDescriptor) == 7);

// `result` is 0 for a transfer that went well.
using UsbTransferCallback = Status (*)(void* data, size_t size, void* context, uint32_t result);

struct UsbIoProtocol {
  static constexpr Guid kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;
  using Self = UsbIoProtocol;

  Status (*ControlTransfer)(Self*, const UsbDeviceRequest*, UsbDirection, uint32_t timeout_milliseconds,
                            void* data, size_t size, uint32_t* result);
  void* BulkTransfer;
  // Starts polling an endpoint, or stops it.
  Status (*AsyncInterruptTransfer)(Self*, uint8_t endpoint, bool start, size_t interval_milliseconds,
                                   size_t size, UsbTransferCallback, void* context);
  void* SyncInterruptTransfer;
  void* IsochronousTransfer;
  void* AsyncIsochronousTransfer;
  Status (*GetDeviceDescriptor)(Self*, UsbDeviceDescriptor*);
  void* GetConfigDescriptor;
  Status (*GetInterfaceDescriptor)(Self*, UsbInterfaceDescriptor*);
  Status (*GetEndpointDescriptor)(Self*, uint8_t index, UsbEndpointDescriptor*);
  // The caller frees the text.
  Status (*GetStringDescriptor)(Self*, uint16_t language, uint8_t index, char16_t** text);
  // The table stays the driver's; its size is in bytes.
  Status (*GetSupportedLanguages)(Self*, uint16_t** languages, uint16_t* size);
  void* PortReset;
};
static_assert(sizeof(UsbIoProtocol) == 104);

}  // namespace efi
