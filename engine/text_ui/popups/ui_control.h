#pragma once

#include "engine/text_ui/input_action.h"
#include "engine/text_ui/text_drawing.h"

namespace foyer {

// Something that occupies a rectangle of the character screen.
class UiControl {
 public:
  UiControl(const UiControl&) = delete;
  UiControl& operator=(const UiControl&) = delete;
  virtual ~UiControl() = default;

  // Draws into the screen image and marks the rows dirty.
  virtual void Draw() = 0;

  virtual void HandleKey(const KeyRecord& /*key*/) {}

  const CellRect& bounds() const { return bounds_; }
  void SetPosition(size_t column, size_t row) {
    bounds_.column = column;
    bounds_.row = row;
  }
  void SetDimensions(size_t width, size_t height) {
    bounds_.width = width;
    bounds_.height = height;
  }

  TextAttribute colors() const { return colors_; }
  void SetAttributes(TextAttribute colors) { colors_ = colors; }

  bool focused() const { return focused_; }
  void SetFocus(bool focused) { focused_ = focused; }

 protected:
  UiControl() = default;

 private:
  CellRect bounds_;
  TextAttribute colors_ = attribute::kNormal;
  bool focused_ = false;
};

}  // namespace foyer
