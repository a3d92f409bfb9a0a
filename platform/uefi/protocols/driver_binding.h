#pragma once

#include "platform/uefi/protocols/device_path.h"

namespace efi {

struct DriverBindingProtocol {
  static constexpr Guid kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;
  using Self = DriverBindingProtocol;

  Status (*Supported)(Self*, Handle controller, const DevicePathProtocol* remaining);
  Status (*Start)(Self*, Handle controller, const DevicePathProtocol* remaining);
  Status (*Stop)(Self*, Handle controller, size_t child_count, Handle* children);
  uint32_t version;
  Handle image;
  Handle binding_handle;
};
static_assert(sizeof(DriverBindingProtocol) == 48);

}  // namespace efi
