#include "engine/text_ui/text_drawing.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/strings/escape_sequences.h"
#include "engine/text_ui/text_metrics.h"

namespace foyer {
namespace {

constexpr uint8_t kAnsiForegroundBase = 30;
constexpr uint8_t kAnsiBackgroundBase = 40;
constexpr unsigned kBackgroundShift = 4;
constexpr size_t kShadowColumns = 2;
constexpr size_t kShadowRows = 1;

// ANSI counts its colours red-green-blue, UEFI blue-green-red. An unknown code is black.
TextAttribute UefiColor(uint8_t ansi_code, uint8_t base) {
  constexpr std::array<TextAttribute, 8> kColors = {0, 4, 2, 6, 1, 5, 3, 7};
  const size_t index = ansi_code - base;
  return index < kColors.size() ? kColors[index] : 0;
}

// What the escape does not give stays as in `attribute`.
TextAttribute ApplyColorEscape(const ColorEscape& escape, TextAttribute attribute) {
  if (escape.last) {
    attribute &= attribute::kForegroundMask;
    attribute |= UefiColor(*escape.last, kAnsiBackgroundBase) << kBackgroundShift;
  }
  if (escape.second) {
    attribute = attribute::WithForeground(attribute, UefiColor(*escape.second, kAnsiForegroundBase));
  }
  if (escape.first) attribute = (attribute & ~attribute::kBright) | (*escape.first ? attribute::kBright : 0);
  return attribute;
}

// Writes cells one after the other, row by row, until the screen ends.
class CellWriter {
 public:
  CellWriter(size_t column, size_t row)
      : column_(column % gScreenColumns), row_(row < gScreenRows ? row + column / gScreenColumns : row) {}

  bool done() const { return row_ >= gScreenRows; }

  void Put(char16_t character, TextAttribute attribute) {
    // A control character would move the console's cursor away from where the image has it.
    if (character < u' ') character = u' ';
    const bool wide = IsWideChar(character);
    if (wide && column_ + 1 == gScreenColumns) PutCell(u' ', attribute);
    PutCell(character, attribute);
    if (wide) PutCell(u' ', attribute);
  }

 private:
  void PutCell(char16_t character, TextAttribute attribute) {
    if (done()) return;
    TextCell& cell = gScreenBuffer[row_][column_];
    cell.character = character;
    if (attribute != attribute::kKeep) cell.attribute = attribute;
    if (++column_ == gScreenColumns) {
      column_ = 0;
      ++row_;
    }
  }

  size_t column_;
  size_t row_;
};

}  // namespace

void DrawStringAt(size_t column, size_t row, std::u16string_view text, TextAttribute attribute) {
  CellWriter writer(column, row);
  TextAttribute current = attribute;
  while (!text.empty() && !writer.done()) {
    if (const auto escape = ParseColorEscape(text)) current = ApplyColorEscape(*escape, attribute);
    const size_t invisible = InvisiblePrefixLength(text);
    if (invisible == 0) writer.Put(text.front(), current);
    text.remove_prefix(std::max<size_t>(invisible, 1));
  }
}

void DrawRepeatedAt(size_t column, size_t row, char16_t character, size_t count, TextAttribute attribute) {
  if (column >= gScreenColumns) return;
  DrawStringAt(column, row, std::u16string(std::min(count, gScreenColumns - column), character), attribute);
}

void DrawAlignedStringAt(size_t left, size_t right, size_t row, TextAlignment alignment,
                         std::u16string_view text, TextAttribute attribute) {
  if (right <= left) return;
  text = CutToWidth(text, right - left);
  const size_t slack = right - left - TextCellWidth(text);
  size_t indent = 0;
  if (alignment == TextAlignment::Center) indent = slack / 2;
  if (alignment == TextAlignment::Right) indent = slack;
  DrawStringAt(left + indent, row, text, attribute);
}

void DrawMultiLineStringAt(size_t column, size_t row, size_t width, size_t max_lines,
                           std::u16string_view text, TextAttribute attribute) {
  const std::vector<std::u16string> lines = WrapStringToWidth(text, width);
  for (size_t i = 0; i < std::min(lines.size(), max_lines); ++i) {
    DrawStringAt(column, row + i, lines[i], attribute);
  }
}

void FillArea(const CellRect& area, TextAttribute attribute) {
  const size_t right = std::min(area.right(), gScreenColumns - 1);
  const size_t bottom = std::min(area.bottom(), gScreenRows - 1);
  if (area.column >= right) return;
  for (size_t row = area.row; row < bottom; ++row) {
    TextRow& cells = gScreenBuffer[row];
    // A wide glyph just left of the area would reach into it.
    if (area.column > 0 && IsWideChar(cells[area.column - 1].character))
      cells[area.column - 1].character = u' ';
    std::fill(cells.begin() + area.column, cells.begin() + right, TextCell{u' ', attribute});
  }
}

void DrawRule(size_t column, size_t row, size_t width, char16_t first, char16_t last) {
  const size_t inner = std::max<size_t>(width, 2) - 2;
  DrawRepeatedAt(column, row, first, 1, attribute::kKeep);
  DrawRepeatedAt(column + 1, row, glyph::kHorizontal, inner, attribute::kKeep);
  DrawRepeatedAt(column + 1 + inner, row, last, 1, attribute::kKeep);
}

void DrawBox(const CellRect& area) {
  if (area.height == 0) return;
  const size_t last_column = area.column + std::max<size_t>(area.width, 2) - 1;
  DrawRule(area.column, area.row, area.width, glyph::kTopLeft, glyph::kTopRight);
  for (size_t row = area.row + 1; row + 1 < std::min(area.bottom(), gScreenRows + 1); ++row) {
    DrawRepeatedAt(area.column, row, glyph::kVertical, 1, attribute::kKeep);
    DrawRepeatedAt(last_column, row, glyph::kVertical, 1, attribute::kKeep);
  }
  DrawRule(area.column, area.bottom() - 1, area.width, glyph::kBottomLeft, glyph::kBottomRight);
}

void DrawShadowedBox(const CellRect& area, TextAttribute attribute) {
  FillArea({area.column + kShadowColumns, area.row + kShadowRows, area.width, area.height},
           attribute::kShadow);
  FillArea(area, attribute);
  if (area.width != 0) DrawBox(area);
}

}  // namespace foyer
