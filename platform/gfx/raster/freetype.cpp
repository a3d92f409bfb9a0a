/*
 * Creates the library once; after a failure, the next call tries again.
 */
#include "platform/gfx/raster/freetype.h"

namespace gfx {

FT_Library FreeTypeLibrary() {
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != FT_Err_Ok) library = nullptr;
  return library;
}

}  // namespace gfx
