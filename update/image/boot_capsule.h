// The update that the platform hands over in the flash-update boot mode.
#pragma once

#include <optional>
#include <span>

#include "platform/base/bytes.h"
#include "platform/protocols/bios_flash.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The first block that holds a firmware capsule, with the platform's own capsule header taken off.
std::optional<ByteSpan> FindFwUpdateCapsule(std::span<const ByteSpan> blocks, const Guid& platform_capsule);
// The same over the blocks of this boot.
std::optional<ByteSpan> FindFwUpdateCapsule();

}  // namespace foyer
