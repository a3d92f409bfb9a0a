/*
 * Accepts platform codes 1 to 4; a failed read, 0 or 5 gives none, so the cast below yields a
 * named type.
 */
#include "frontend/board_specific/chipset/platform_type.h"

#include "post_boot/post/board_hooks/platform_services.h"

namespace foyer {

std::optional<PlatformType> ReadPlatformType() {
  const Result<PlatformId> id = ReadPlatformIdRegister();
  if (!id || id->code < static_cast<uint8_t>(PlatformType::DramControllers) ||
      id->code > static_cast<uint8_t>(PlatformType::ChannelsLowFirstToo))
    return std::nullopt;
  return static_cast<PlatformType>(id->code);
}

}  // namespace foyer
