// Measuring and drawing texts in the platform's console font.
#pragma once

#include <string_view>
#include <vector>

#include "platform/uefi/protocols/hii_font.h"
#include "platform/uefi/result.h"

namespace foyer {

// The width of a text in character cells. A character without a glyph counts as a space.
size_t GetTextCellWidth(std::u16string_view text);

// The same in units of 1/19 cell.
inline size_t GetStringPrintLength(std::u16string_view text) {
  return GetTextCellWidth(text) * efi::kGlyphHeight;
}

// The width in cells of an HII string, or of its widest line (CR LF separates lines); 0 when there is no
// text.
size_t GetStringCellWidth(HiiHandle handle, StringId id);
size_t GetMultiLineStringCellWidth(HiiHandle handle, StringId id);

// Forgets the glyph widths measured so far.
void FreeGlyphWidthCache();

struct TextImage {
  size_t width = 0;  // Also the pixels per row.
  size_t height = 0;
  std::vector<efi::BltPixel> pixels;
};

// The first row of the text.
Result<TextImage> RenderStringToImage(std::u16string_view text, efi::BltPixel foreground,
                                      efi::BltPixel background);

}  // namespace foyer
