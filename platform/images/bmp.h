#pragma once

#include "platform/base/bytes.h"
#include "platform/gfx/bitmap.h"
#include "platform/uefi/result.h"

namespace foyer {

// Decodes an uncompressed, bottom-up Windows bitmap of 1, 4, 8, 24 or 32 bits. The picture is opaque, and its
// pixels can go to Blt as they are. Unsupported for any other or a damaged file.
Result<gfx::Bitmap> ConvertBmpToBlt32(ByteSpan file);

}  // namespace foyer
