// Places data between E0000h and FFFFFh, where software written for a PC BIOS looks for it.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct LegacyRegionCopy {
  uint64_t address = 0;
  size_t size = 0;
};

struct LegacyRegionCopyProtocol {
  static constexpr Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  void* reserved;
  // `result` may be null.
  Status (*Copy)(const void* data, size_t alignment, size_t size, LegacyRegionCopy* result);
};

}  // namespace foyer
