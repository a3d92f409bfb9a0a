#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct DimmRecord {
  char16_t description[52];
  uint64_t megabytes;
  uint64_t mhz;
  uint8_t reserved[784];
};
static_assert(offsetof(DimmRecord, megabytes) == 104 && sizeof(DimmRecord) == 904);

struct DimmInfoProtocol {
  static constexpr Guid kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  Status (*Describe)(size_t slot, DimmRecord* record);
};

}  // namespace foyer
