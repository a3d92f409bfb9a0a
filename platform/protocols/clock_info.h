#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct ClockInfoProtocol {
  static constexpr Guid kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  int32_t processor_mhz;
  int32_t reference_tenth_mhz;
  int32_t ratio_thousandths;
  int32_t memory_mhz;
  int32_t memory_megabytes;
};

}  // namespace foyer
