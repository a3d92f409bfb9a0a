#pragma once

#include <span>

#include "platform/uefi/protocols/graphics_output.h"

namespace foyer {

// Scales `source` to fill `destination`; each is whole rows of its width. Only the colour bytes are written.
void ScaleImageBilinear(std::span<const efi::BltPixel> source, size_t source_width,
                        std::span<efi::BltPixel> destination, size_t destination_width);

}  // namespace foyer
