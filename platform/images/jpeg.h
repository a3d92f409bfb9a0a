// Baseline JPEG (ITU-T T.81): Huffman coding, 8-bit samples, three components sampled 4:4:4 or 4:2:0, two
// quantisation tables and four Huffman tables. Any other or a damaged file is Unsupported.
#pragma once

#include "platform/base/bytes.h"
#include "platform/gfx/bitmap.h"
#include "platform/uefi/result.h"

namespace foyer {

// For boot logos. The picture is opaque, and its pixels can go to Blt as they are.
Result<gfx::Bitmap> ConvertJpegToBlt32(ByteSpan file);

// For the toolkit's pictures. The file must have a JFIF segment and no restart interval.
Result<gfx::Bitmap> DecodeJfifImage(ByteSpan file);

}  // namespace foyer
