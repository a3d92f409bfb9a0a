// The bar that drivers advance on the logo screen.
#pragma once

#include <cstddef>

#include "platform/uefi/status.h"

namespace foyer {

// The width is cut to a multiple of `steps`, which must not be 0.
Status InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps);

// Unsupported until there is a bar. Steps taken before the logo is up count, but are not drawn.
Status AdvanceProgressBar();

// The logo is up, so the bar may be drawn. Returns whether there is one.
bool RevealProgressBar();

}  // namespace foyer
