// The update that the platform hands over in the flash-update boot mode.
#pragma once

#include <optional>
#include <span>

#include "platform/base/bytes.h"
#include "platform/uefi/variable.h"

namespace foyer {

// Names the platform's capsule, when it is not the default one.
inline constexpr VariableName kUpdateCapsuleGuidVariable{u"FwUpdCapGuid",
                                                         "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid};
inline constexpr Guid kDefaultUpdateCapsuleGuid = "A691221B-760A-534C-BC26-9FEC7D54B16E"_guid;

// The first block that holds a firmware capsule, with the platform's own capsule header taken off.
std::optional<ByteSpan> FindFwUpdateCapsule(std::span<const ByteSpan> blocks, const Guid& platform_capsule);
// The same over the blocks of this boot.
std::optional<ByteSpan> FindFwUpdateCapsule();

}  // namespace foyer
