#include "engine/strings/escape_sequences.h"

#include <algorithm>

#include "platform/base/text.h"

namespace foyer {
namespace {

constexpr std::u16string_view kOpening = u"\x1B[";
constexpr std::u16string_view kSpeltOpening = u"\\x1b[";
constexpr size_t kLongestSequence = 10;  // ESC [ 1 ; 3 3 ; 4 4 m

}  // namespace

std::u16string StripEscapeSequences(std::u16string_view text) {
  std::u16string plain;
  plain.reserve(text.size());
  while (!text.empty()) {
    if (text.starts_with(kOpening) || text.starts_with(kSpeltOpening)) {
      text.remove_prefix(std::min(text.find(u'm'), text.size() - 1) + 1);
    } else {
      plain += text.front();
      text.remove_prefix(1);
    }
  }
  return plain;
}

std::optional<ColorEscape> ParseColorEscape(std::u16string_view text) {
  if (!text.starts_with(kOpening)) return std::nullopt;
  ColorEscape escape;
  uint8_t number = 0;
  for (size_t position = kOpening.size(); position < std::min(text.size(), kLongestSequence); ++position) {
    const char16_t c = text[position];
    if (c == u'm') {
      if (position > kOpening.size()) escape.last = number;
      escape.end = position;
      return escape;
    }
    if (c == u';') {
      if (!escape.second) (escape.first ? escape.second : escape.first) = number;
      number = 0;
    } else if (IsDigit(c)) {
      number = static_cast<uint8_t>(number * 10 + (c - u'0'));
    } else {
      break;
    }
  }
  return std::nullopt;
}

}  // namespace foyer
