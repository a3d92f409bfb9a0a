#include "toolkit/text/color_codes.h"

#include <algorithm>
#include <array>
#include <optional>

namespace foyer {
namespace {

constexpr std::u16string_view kIntroducers[] = {u"\x1b[", u"\\x1b["};
constexpr std::u16string_view kCodeStarts = u"\x1b\\";
// A colour is looked for no further than this behind the introducer.
constexpr size_t kLongestCode = 8;

constexpr size_t kFirstCode = 30;
constexpr std::array<gfx::Color, 16> kColors = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

size_t IntroducerLength(std::u16string_view text) {
  for (const std::u16string_view introducer : kIntroducers) {
    if (text.starts_with(introducer)) return introducer.size();
  }
  return 0;
}

// From what stands between the introducer and the "m".
std::optional<gfx::Color> ColorOf(std::u16string_view code) {
  code = code.substr(0, kLongestCode);
  const size_t first = code.find(u';');
  const size_t second = first == code.npos ? first : code.find(u';', first + 1);
  if (second == code.npos) return std::nullopt;

  size_t number = 0;
  for (size_t index = first + 1; index < second && code[index] >= u'0' && code[index] <= u'9'; ++index) {
    number = number * 10 + (code[index] - u'0');
  }
  return number >= kFirstCode && number - kFirstCode < kColors.size() ? kColors[number - kFirstCode]
                                                                      : kColors[0];
}

}  // namespace

ColoredText ParseColorCodes(std::u16string_view text) {
  ColoredText result;
  result.plain.reserve(text.size());
  while (!text.empty()) {
    // Up to the next character that may begin a code, the text is plain.
    const size_t plain = std::min(text.find_first_of(kCodeStarts), text.size());
    result.plain.append(text.substr(0, plain));
    text.remove_prefix(plain);
    if (text.empty()) break;
    const size_t introducer = IntroducerLength(text);
    if (introducer == 0) {
      result.plain += text.front();
      text.remove_prefix(1);
      continue;
    }
    text.remove_prefix(introducer);
    const std::u16string_view code = text.substr(0, text.find(u'm'));
    if (const auto color = ColorOf(code)) result.changes.push_back({result.plain.size(), *color});
    text.remove_prefix(std::min(code.size() + 1, text.size()));
  }
  return result;
}

bool MayHoldColorCodes(std::u16string_view text) { return text.find_first_of(kCodeStarts) != text.npos; }

}  // namespace foyer
