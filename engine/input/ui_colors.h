#pragma once

#include <cstdint>

namespace foyer {

// The text attributes of the character-cell screens: a foreground in the low nibble, a background in bits 4
// to 6.
struct UiColors {
  uint8_t background = 0;
  uint8_t foreground = 0;
  uint8_t secondary_background = 0;
  uint8_t secondary_foreground = 0;
  uint8_t selected_background = 0;
  uint8_t selected_foreground = 0;
  uint8_t unselected_background = 0;
  uint8_t unselected_foreground = 0;
  uint8_t label_background = 0;
  uint8_t label_foreground = 0;
  uint8_t unselected_label_foreground = 0;
  uint8_t edit_background = 0;
  uint8_t edit_foreground = 0;
  uint8_t popup_foreground = 0;
  uint8_t popup_background = 0;
};

// The standard handler of the colour hook. Dialogs ask GetUiColors.
void GetDefaultColors(UiColors& colors);

}  // namespace foyer
