// The capsule header in front of a firmware image.
#pragma once

#include <optional>

#include "platform/base/bytes.h"

namespace foyer {

// The part of a buffer that a flash driver may be asked to verify, and that its verdict then holds for: as
// much as the header declares, or everything when there is no header. None when the buffer is shorter than it
// declares, or than any header.
std::optional<ByteSpan> DeclaredBytes(ByteSpan buffer);

// The firmware image behind a header that declares exactly the buffer's size; otherwise the whole buffer.
ByteSpan SkipCapsuleHeader(ByteSpan buffer);

}  // namespace foyer
