// The colour sequences, ESC [ n ; n ; n m, that HII texts may carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foyer {

inline constexpr char16_t kEscape = 0x1B;

// The text without its sequences, whether they begin with ESC or spell it out as a backslash and "x1b".
std::u16string StripEscapeSequences(std::u16string_view text);

// A number that the sequence leaves out is none. A single number is the last.
struct ColorEscape {
  std::optional<uint8_t> first;
  std::optional<uint8_t> second;
  std::optional<uint8_t> last;
  size_t end = 0;  // The position of the closing 'm'.

  bool operator==(const ColorEscape&) const = default;
};

// The sequence with which the text begins; none when it does not begin with a whole one.
std::optional<ColorEscape> ParseColorEscape(std::u16string_view text);

}  // namespace foyer
