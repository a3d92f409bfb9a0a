#pragma once

#include <cstddef>
#include <string_view>

#include "engine/text_ui/text_screen.h"

namespace foyer {

// The scrolling region into which drivers print during POST. It spans the columns from 0 up to `right`.
struct PostMessageArea {
  size_t top = 0;
  size_t bottom = kMaxScreenRows;    // Inclusive.
  size_t right = kMaxScreenColumns;  // Exclusive.
  size_t cursor_column = 0;
  size_t cursor_row = 0;
  // Until the console is set up for text, messages only collect in the screen image.
  bool active = false;
};

extern PostMessageArea gPostMessageArea;
extern TextAttribute gPostTextAttribute;

enum class PostMessageEnd {
  NewLine,  // Wrap at the area's edge, scroll as needed, and leave the cursor on a fresh row.
  InPlace,  // Use the whole screen, and leave the cursor behind the text.
};

// Prints at the cursor. LF and CR LF start a new row; a lone CR returns to the start of the row.
void WritePostMessage(std::u16string_view message, PostMessageEnd end);

// Moves the area's rows up by one and blanks its bottom row.
void ScrollPostMessageArea();

// Activates the area and shows its messages. The first call also moves it down to `top`, giving up the oldest
// lines if they no longer fit.
void SetPostMessageAreaTop(size_t top);

}  // namespace foyer
