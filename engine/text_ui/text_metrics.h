#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Measuring and breaking texts in character cells. Colour escapes and the glyph-width marks of HII strings
// take no room, and are never cut in two.

namespace foyer {

// The length of the colour escape (ESC [ 1 ; 33 ; 44 m) that `text` begins with; 0 when it begins with none.
size_t ColorEscapeLength(std::u16string_view text);

// The length of the colour escape or glyph-width mark that `text` begins with; 0 when it begins with neither.
size_t InvisiblePrefixLength(std::u16string_view text);

// Whether the character's glyph is two cells wide.
bool IsWideChar(char16_t character);

size_t TextCellWidth(std::u16string_view text);

// The width of the widest of the text's lines.
size_t WidestLineWidth(std::u16string_view text);

// How many leading characters fit into `cells`.
size_t GetCharsFittingWidth(std::u16string_view text, size_t cells);

// The leading characters that fit into `cells`.
std::u16string_view CutToWidth(std::u16string_view text, size_t cells);

// The text, ending in "..." when it had to be cut to fit into `cells`.
std::u16string Ellipsize(std::u16string_view text, size_t cells);

// Cuts a text at LF, CR and CR LF. A break at the very end starts no further line.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// Breaks a text into lines of at most `width` cells, at blanks where it can. Each line begins with the colour
// escape that is in force there. A line takes at least one character, however narrow the width.
std::vector<std::u16string> WrapStringToWidth(std::u16string_view text, size_t width);

}  // namespace foyer
