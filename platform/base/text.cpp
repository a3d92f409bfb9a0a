#include "platform/base/text.h"

#include <algorithm>

#include "platform/base/flags.h"

namespace foyer {
namespace {

constexpr char16_t kLastAscii = 0x7F;

template <typename View>
bool SameIgnoringCase(View a, View b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](auto x, auto y) { return ToUpperAscii(x) == ToUpperAscii(y); });
}

template <typename View>
std::optional<uint64_t> ParseDigits(View digits, Radix radix) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (const auto character : digits) {
    const auto digit = HexDigitValue(static_cast<char32_t>(character));
    if (!digit || *digit >= ToUnderlying(radix)) return std::nullopt;
    if (__builtin_mul_overflow(value, ToUnderlying(radix), &value) ||
        __builtin_add_overflow(value, *digit, &value))
      return std::nullopt;
  }
  return value;
}

}  // namespace

std::u16string ToUtf16(std::string_view ascii) {
  std::u16string text;
  text.reserve(ascii.size());
  for (const char character : ascii) text += static_cast<uint8_t>(character);
  return text;
}

std::string ToAscii(std::u16string_view text) {
  std::string ascii;
  ascii.reserve(text.size());
  for (const char16_t character : text) ascii += character <= kLastAscii ? static_cast<char>(character) : '?';
  return ascii;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) { return SameIgnoringCase(a, b); }
bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return SameIgnoringCase(a, b); }

std::optional<uint64_t> ParseUnsigned(std::u16string_view digits, Radix radix) {
  return ParseDigits(digits, radix);
}
std::optional<uint64_t> ParseUnsigned(std::string_view digits, Radix radix) {
  return ParseDigits(digits, radix);
}

}  // namespace foyer
