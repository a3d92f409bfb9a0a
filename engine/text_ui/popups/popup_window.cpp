#include "engine/text_ui/popups/popup_window.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/text_ui/text_metrics.h"

namespace foyer {

PopupWindow::PopupWindow(std::u16string_view title) : title_(title) {
  const UiColors palette = GetUiColors();
  SetAttributes(palette.popup_foreground | palette.popup_background);
}

void PopupWindow::Center() {
  // The screen's last row and column cannot be filled.
  const size_t width = bounds().width < gScreenColumns ? bounds().width : gScreenColumns - kScreenMargin;
  const size_t height = std::min(bounds().height, gScreenRows - 1);
  SetDimensions(width, height);
  SetPosition((gScreenColumns - width) / 2, (gScreenRows - height) / 2);
}

void PopupWindow::Draw() {
  Center();
  DrawShadowedBox(bounds(), colors());
  DrawPopupTitle(title_, bounds().row);
  AddDirtyRows(bounds().row, bounds().bottom());
}

void PopupWindow::DrawPopupTitle(std::u16string_view text, size_t row) const {
  if (text.empty() || bounds().width <= kPaddedFrame) return;
  const std::u16string padded = u' ' + Ellipsize(text, bounds().width - kPaddedFrame) + u' ';
  DrawAlignedStringAt(bounds().column, bounds().right(), row, TextAlignment::Center, padded,
                      attribute::kKeep);
}

void PopupWindow::DrawSeparator(size_t row) const {
  DrawRule(bounds().column, row, bounds().width, glyph::kLeftTee, glyph::kRightTee);
}

}  // namespace foyer
