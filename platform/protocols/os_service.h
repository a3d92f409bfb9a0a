// Lets a board start the Windows boot manager of a directory of its own ahead of any loader.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct OsServiceRecord {
  static constexpr size_t kDirectorySize = 128;

  uint8_t enabled;
  char16_t directory[kDirectorySize];  // Below \EFI.
};

struct OsServiceProtocol {
  static constexpr Guid kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  Status (*OnSetupEntered)();
  void* reserved;
  bool (*WantsLaunch)();
  Status (*GetRecord)(OsServiceRecord* record);
};
static_assert(offsetof(OsServiceProtocol, GetRecord) == 0x18);

}  // namespace foyer
