#pragma once

#include <string>
#include <string_view>

#include "engine/text_ui/popups/ui_control.h"

namespace foyer {

// A framed, shadowed window in the middle of the screen, with its title on the top border.
class PopupWindow : public UiControl {
 public:
  // The cells and rows that the frame takes.
  static constexpr size_t kFrame = 2;
  // The cells of a row that the frame and a blank on either side take.
  static constexpr size_t kPaddedFrame = 4;

  // The window has the board's popup colours until it is given others.
  explicit PopupWindow(std::u16string_view title);

  const std::u16string& title() const { return title_; }
  void SetTitle(std::u16string_view title) { title_ = title; }

  void Draw() override;

 protected:
  // Moves the window to the middle of the screen, shrinking it if it does not fit.
  void Center();

  // Draws a text between blanks in the middle of a row, keeping the colours beneath.
  void DrawPopupTitle(std::u16string_view text, size_t row) const;

  // Draws a line across the window that joins its two sides.
  void DrawSeparator(size_t row) const;

  // The columns that a window of the greatest useful width leaves free.
  static constexpr size_t kScreenMargin = 10;

 private:
  std::u16string title_;
};

}  // namespace foyer
