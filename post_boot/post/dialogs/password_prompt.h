// The pieces of a password prompt on the text console. Each hands its work to the board's POST UI override,
// if there is one.
#pragma once

#include <cstddef>
#include <span>

#include "engine/text_ui/text_screen.h"
#include "platform/uefi/types.h"

namespace foyer {

// Clears the screen and opens a window, titled with one of Foyer's strings, that has room for lines of
// `width` cells. Returns the start of its entry line; the rows above and below that are free for messages.
CellPosition ShowPostMessageWindow(StringId title, size_t width);

// Shows one of Foyer's strings on a line of `width` cells. When asked to, waits for Enter and erases it
// again.
void ShowPostErrorBox(size_t width, StringId message, CellPosition at, bool wait_for_enter);

// Lets the user type a masked text of up to `buffer.size() - 1` printable ASCII characters; the rest of the
// buffer is zero. Aborted, with an empty buffer, for Esc.
Status ReadPostPassword(std::span<char16_t> buffer, CellPosition at);

}  // namespace foyer
