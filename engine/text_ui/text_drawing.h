#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text_ui/text_screen.h"

// Drawing into the screen image. Everything is clipped to the screen; nothing here marks rows dirty or
// flushes.

namespace foyer {

namespace glyph {
inline constexpr char16_t kHorizontal = u'─';
inline constexpr char16_t kVertical = u'│';
inline constexpr char16_t kTopLeft = u'┌';
inline constexpr char16_t kTopRight = u'┐';
inline constexpr char16_t kBottomLeft = u'└';
inline constexpr char16_t kBottomRight = u'┘';
inline constexpr char16_t kLeftTee = u'├';
inline constexpr char16_t kRightTee = u'┤';
inline constexpr char16_t kFullBlock = u'█';
inline constexpr char16_t kLightShade = u'░';
inline constexpr char16_t kUpTriangle = u'▲';
inline constexpr char16_t kDownTriangle = u'▼';
}  // namespace glyph

enum class TextAlignment : uint8_t { Center, Left, Right };

struct CellRect {
  size_t column = 0;
  size_t row = 0;
  size_t width = 0;
  size_t height = 0;

  // The first column and the first row outside the rectangle.
  size_t right() const { return column + width; }
  size_t bottom() const { return row + height; }
};

// Draws a text, honouring its colour escapes. What passes the last column continues on the next row.
void DrawStringAt(size_t column, size_t row, std::u16string_view text, TextAttribute attribute);

// Draws `count` times the same narrow character.
void DrawRepeatedAt(size_t column, size_t row, char16_t character, size_t count, TextAttribute attribute);

// Draws a text between two columns, `right` being exclusive; it is cut when it does not fit.
void DrawAlignedStringAt(size_t left, size_t right, size_t row, TextAlignment alignment,
                         std::u16string_view text, TextAttribute attribute);

// Draws a text wrapped to `width`, at most `max_lines` lines of it.
void DrawMultiLineStringAt(size_t column, size_t row, size_t width, size_t max_lines,
                           std::u16string_view text, TextAttribute attribute);

// Blanks an area in the given colours. The screen's last row and last column are never touched.
void FillArea(const CellRect& area, TextAttribute attribute);

// Draws a horizontal line of `width` cells between two end characters, in the colours beneath.
void DrawRule(size_t column, size_t row, size_t width, char16_t first, char16_t last);

// Draws a single-line frame along the area's edge, in the colours beneath.
void DrawBox(const CellRect& area);

// Fills and frames an area, over a shadow two cells to the right and one row down.
void DrawShadowedBox(const CellRect& area, TextAttribute attribute);

}  // namespace foyer
