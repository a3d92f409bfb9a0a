// The texts that identify a firmware build.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// An ASCII text of the form "2.17.1246.2019": three version numbers and the year.
inline constexpr size_t kSetupVersionRecord = 18;

struct FirmwareVersionProtocol {
  static constexpr Guid kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;

  void* reserved[3];
  // The NUL-terminated record stays the protocol's.
  Status (*GetRecord)(size_t id, const char** record);
};
static_assert(offsetof(FirmwareVersionProtocol, GetRecord) == 0x18);

}  // namespace foyer
