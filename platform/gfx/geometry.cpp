/*
 * Turns float rectangles into whole-pixel ones, either growing outwards or rounding each edge
 * separately.
 */
#include "platform/gfx/geometry.h"

#include "platform/gfx/raster/rounding.h"

namespace gfx {

Rect RectF::RoundedOut() const { return {Floor(left), Floor(top), Ceil(right), Ceil(bottom)}; }

Rect RectF::Rounded() const { return {Round(left), Round(top), Round(right), Round(bottom)}; }

}  // namespace gfx
