#include "engine/text_ui/post_message_area.h"

#include <algorithm>

#include "engine/text_ui/console_output.h"
#include "engine/text_ui/text_drawing.h"
#include "engine/text_ui/text_metrics.h"

namespace foyer {

PostMessageArea gPostMessageArea;
TextAttribute gPostTextAttribute = attribute::kNormal;

namespace {

PostMessageArea& area = gPostMessageArea;

// The screen may have shrunk since the area was laid out.
size_t BottomRow() { return std::min(area.bottom, gScreenRows - 1); }
size_t RightColumn() { return std::min(area.right, gScreenColumns); }

void ScrollCursorIntoArea() {
  if (area.cursor_row <= BottomRow()) return;
  ScrollPostMessageArea();
  area.cursor_row = BottomRow();
}

// Draws what fits on the cursor's row of the message's first line, and takes it off the message.
void DrawRowOfMessage(std::u16string_view& message, size_t right) {
  const std::u16string_view line = message.substr(0, message.find_first_of(u"\r\n"));
  const std::u16string_view part = CutToWidth(line, right - std::min(area.cursor_column, right));
  DrawStringAt(area.cursor_column, area.cursor_row, part, gPostTextAttribute);
  area.cursor_column += TextCellWidth(part);
  message.remove_prefix(part.size());
}

// Moves the cursor as the break at the front of the message asks; a line that was cut has none.
void TakeLineBreak(std::u16string_view& message) {
  const bool crlf = message.starts_with(u"\r\n");
  const bool lone_return = !crlf && message.starts_with(u'\r');
  if (lone_return || crlf || message.starts_with(u'\n')) message.remove_prefix(crlf ? 2 : 1);
  area.cursor_column = 0;
  if (!lone_return) ++area.cursor_row;
}

void MoveAreaDown(size_t top) {
  TextScreenBuffer& screen = gScreenBuffer;
  const size_t end = std::min(area.cursor_row, gScreenRows);
  const size_t kept = std::min(end - std::min(area.top, end), gScreenRows - top);
  if (top + kept > end) {
    std::copy_backward(screen.begin() + (end - kept), screen.begin() + end, screen.begin() + top + kept);
  }
  for (size_t row = 0; row < top; ++row) screen[row].fill(kBlankCell);
  area.top = top;
  area.cursor_row = top + kept;
}

}  // namespace

void WritePostMessage(std::u16string_view message, PostMessageEnd end) {
  const bool new_line = end == PostMessageEnd::NewLine;
  if (new_line && area.cursor_row > BottomRow()) area.cursor_column = 0;
  const size_t first_row = std::min(area.top, area.cursor_row);
  while (true) {
    if (new_line) ScrollCursorIntoArea();
    DrawRowOfMessage(message, new_line ? RightColumn() : gScreenColumns);
    if (message.empty()) break;
    TakeLineBreak(message);
  }
  const size_t last_row = area.cursor_row;

  if (new_line) {
    area.cursor_column = 0;
    ++area.cursor_row;
  } else {
    ScrollCursorIntoArea();
  }
  if (!area.active) return;
  AddDirtyRows(first_row, last_row);
  FlushScreenLines();
}

void ScrollPostMessageArea() {
  const size_t bottom = BottomRow();
  if (area.top >= bottom) return;
  TextScreenBuffer& screen = gScreenBuffer;
  for (size_t row = area.top; row < bottom; ++row) {
    std::copy_n(screen[row + 1].begin(), RightColumn(), screen[row].begin());
  }
  std::fill_n(screen[bottom].begin(), RightColumn(), kBlankCell);
}

void SetPostMessageAreaTop(size_t top) {
  if (!area.active) {
    top = std::min(top, BottomRow());
    if (top > area.top) MoveAreaDown(top);
    area.active = true;
  }
  if (area.cursor_row < area.top) return;
  AddDirtyRows(area.top, area.cursor_row);
  FlushScreenLines();
}

}  // namespace foyer
