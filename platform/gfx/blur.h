#pragma once

#include "platform/gfx/bitmap.h"

namespace gfx {

// Replaces each pixel by the truncated average of the 2 * radius + 1 around it, along the rows and then along
// the columns, repeating the pixels at the edges. The result is opaque. The radius is limited to 127.
void BoxBlur(Bitmap& bitmap, int radius);

}  // namespace gfx
