#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gfx/font.h"

namespace foyer {

// The characters from `begin` up to `end`, with the spaces or the newline that end the line.
struct TextLine {
  size_t begin = 0;
  size_t end = 0;

  bool operator==(const TextLine&) const = default;
};

enum class LineBreaks : uint8_t {
  // Before the word that does not fit, and after a newline. A word wider than the line is cut where it must.
  // Chinese and Japanese, which have no spaces, break between characters.
  AtWords,
  // After the character that reaches the edge.
  AtCharacters,
};

// Every line holds at least one character. There are none for an empty text, or a width of 0 or less.
std::vector<TextLine> BreakLines(std::u16string_view text, const gfx::Font& font, int width,
                                 LineBreaks breaks);

// The text without the spaces and control characters at its end.
std::u16string_view WithoutTrailingSpace(std::u16string_view text);

}  // namespace foyer
