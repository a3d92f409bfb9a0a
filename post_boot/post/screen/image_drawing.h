// Pictures and texts on the graphics screen during POST.
#pragma once

#include <string_view>

#include "engine/graphics_screen.h"
#include "platform/base/bytes.h"
#include "platform/gfx/bitmap.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/result.h"

namespace foyer {

struct ImagePosition {
  ImagePlacement placement = ImagePlacement::TopLeft;
  ptrdiff_t dx = 0;
  ptrdiff_t dy = 0;
};

enum class ImageFit {
  AsIs,        // A picture larger than the screen is not drawn.
  ChangeMode,  // For such a picture, the graphics mode nearest to its size is tried first.
  Scale,       // The picture is scaled to just fit into two fifths of the screen's width and height.
};

// Draws the part of a picture that is on the screen, and returns where that is.
gfx::Rect BlitImageAtPlacement(const gfx::Bitmap& image, const ImagePosition& position);

// Draws a BMP or baseline JPEG file, and returns the area covered.
Result<gfx::Rect> DecodeAndDrawImage(ByteSpan file, ImagePosition position, ImageFit fit);

// Draws one line in the console's font.
Status DrawTextAsImage(std::u16string_view text, const ImagePosition& position, efi::BltPixel foreground,
                       efi::BltPixel background);

}  // namespace foyer
