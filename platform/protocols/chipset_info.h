#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct ChipsetRecord {
  static constexpr uint8_t kNoRootPort = 0xFF;

  uint8_t reserved[29];
  uint8_t root_port;  // The index of the one that leads to the chipset.
};

struct ChipsetInfoProtocol {
  static constexpr Guid kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  void* reserved[3];
  const ChipsetRecord* record;
};

}  // namespace foyer
