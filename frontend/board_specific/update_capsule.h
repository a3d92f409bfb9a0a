// The firmware image that a capsule brought into this boot, for the update tool.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace foyer {

// The image of the first capsule in a HOB list that holds one; none when there is none. The update tool takes
// the capsule of this boot through FindFwUpdateCapsule (update/image/boot_capsule.h).
std::optional<ByteSpan> FindFwUpdateCapsuleIn(const void* hob_list);

}  // namespace foyer
