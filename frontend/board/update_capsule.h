// The firmware image that a capsule brought into this boot, for the update tool.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace foyer {

// The image of the first capsule in the HOB list that holds one; none when there is none.
std::optional<ByteSpan> FindFwUpdateCapsule();
// The same over a HOB list that the caller has found.
std::optional<ByteSpan> FindFwUpdateCapsuleIn(const void* hob_list);

}  // namespace foyer
