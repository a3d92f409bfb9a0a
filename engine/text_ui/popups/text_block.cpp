#include "engine/text_ui/popups/text_block.h"

#include "engine/text_ui/text_metrics.h"

namespace foyer {

size_t TextBlock::GetControlHeight(size_t width) const { return WrapStringToWidth(text_, width).size(); }

void TextBlock::Draw() {
  const CellRect& area = bounds();
  if (area.height == 0) return;
  FillArea(area, colors());
  const std::vector<std::u16string> lines = WrapStringToWidth(text_, area.width);
  for (size_t i = 0; i < lines.size() && i < area.height; ++i) {
    DrawAlignedStringAt(area.column, area.right(), area.row + i, alignment_, lines[i], colors());
  }
  AddDirtyRows(area.row, area.bottom() - 1);
}

}  // namespace foyer
