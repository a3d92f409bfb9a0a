#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Installed under the GUID of the kind of section that it opens.
struct GuidedSectionExtractionProtocol {
  static constexpr Guid kLzma = "EE4E5898-3914-4259-9D6E-DC7BD79403CF"_guid;
  static constexpr Guid kLzmaX86 = "D42AE6BD-1352-4BFB-909A-CA72A6EAE889"_guid;
  static constexpr Guid kTiano = "A31280AD-481E-41B6-95E8-127F4C984779"_guid;
  static constexpr Guid kBrotli = "3D532050-5CDA-4FD0-879E-0F7F630D5AFB"_guid;
  static constexpr Guid kCrc32 = "FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid;

  // The caller frees the contents.
  Status (*ExtractSection)(const GuidedSectionExtractionProtocol*, const void* section, void** contents,
                           size_t* size, uint32_t* authentication);
};

}  // namespace efi
