#pragma once

#include "platform/base/bytes.h"
#include "platform/gfx/bitmap.h"
#include "platform/uefi/result.h"

namespace foyer {

bool HasPngSignature(ByteSpan file);

// Decodes a PNG of any colour type and depth. Unsupported for a damaged file.
Result<gfx::Bitmap> DecodePng(ByteSpan file);

}  // namespace foyer
