#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include FT_TRIGONOMETRY_H

namespace gfx {

// FreeType's outlines count in 1/64 of a pixel.
inline constexpr int kSubpixelShift = 6;
inline constexpr int kSubpixels = 1 << kSubpixelShift;

// The one library instance, made on first use. Null if that failed, which FreeType's routines all report.
FT_Library FreeTypeLibrary();

}  // namespace gfx
