#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class HealthStatus : uint32_t {
  Healthy,
  RepairRequired,
  ConfigurationRequired,
  Failed,
  ReconnectRequired,
  RebootRequired,
};

// A list of these ends with one that has no handle.
struct HealthMessage {
  HiiHandle hii_handle;
  StringId text;
  uint64_t code;
};
static_assert(sizeof(HealthMessage) == 24);

// It stands on the driver's handle.
struct DriverHealthProtocol {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;
  using Self = DriverHealthProtocol;
  using RepairNotify = Status (*)(size_t value, size_t limit);

  // Without a controller, the state of all that the driver manages. The caller frees `messages`.
  Status (*GetHealthStatus)(Self*, Handle controller, Handle child, HealthStatus* status,
                            HealthMessage** messages, HiiHandle* form);
  Status (*Repair)(Self*, Handle controller, Handle child, RepairNotify);
};

}  // namespace efi
