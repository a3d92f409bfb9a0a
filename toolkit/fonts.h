// The fonts of the graphical setup.
#pragma once

#include "platform/gfx/font.h"
#include "platform/uefi/guid.h"

namespace foyer {

// The firmware files that hold them, in the order in which they are tried for a character.
inline constexpr Guid kTextFontGuid = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
inline constexpr Guid kCjkFontGuid = "5C617E2E-B148-41C2-A6BA-886BC6A09420"_guid;
inline constexpr Guid kHeadingFontGuid = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

// Loads the fonts that the firmware has, in place of any loaded before. When it has none, the driver's own
// small font is loaded, so that setup can still be read.
void LoadSetupFonts();

// Frees them, and every cached glyph.
void FreeSetupFonts();

// The font from the file `key`; the first font when that one is not loaded.
gfx::TypefaceId FindSetupFont(const Guid& key);

}  // namespace foyer
