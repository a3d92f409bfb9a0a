#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Both versions have this table. The first takes three-letter language codes.
struct ComponentName2Protocol {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  static constexpr Guid kFirstVersionGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
  using Self = ComponentName2Protocol;

  // The names stay the driver's.
  Status (*GetDriverName)(Self*, const char* language, const char16_t** name);
  Status (*GetControllerName)(Self*, Handle controller, Handle child, const char* language,
                              const char16_t** name);
  const char* supported_languages;
};

}  // namespace efi
