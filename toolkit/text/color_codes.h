#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/color.h"

namespace foyer {

// A text with its colour codes taken out.
struct ColoredText {
  struct Change {
    size_t position;  // in `plain`
    gfx::Color color;

    bool operator==(const Change&) const = default;
  };

  std::u16string plain;
  std::vector<Change> changes;
};

// A code is ESC "[a;b;cm", where a and c may be left out. A b from 30 to 45 picks the colour of what follows,
// and any other b picks black. Other sequences are dropped, up to their "m". ESC may be written out, as
// "\x1b".
ColoredText ParseColorCodes(std::u16string_view text);
// False when `text` holds no character that can begin a code, and so is its own plain text.
bool MayHoldColorCodes(std::u16string_view text);

}  // namespace foyer
