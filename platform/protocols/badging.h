// Lets any driver add its badges to the logo screen.
#pragma once

#include "platform/protocols/post_services.h"

namespace foyer {

struct BadgingProtocol {
  static constexpr Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Gives one BMP or JPEG file, which stays the driver's, and advances `instance` from 0; fails after the
  // last.
  Status (*GetImage)(BadgingProtocol*, uint32_t* instance, uint32_t* format, const uint8_t** data,
                     size_t* size, ImagePlacement* placement, ptrdiff_t* x, ptrdiff_t* y);
};

}  // namespace foyer
