// Small routines on ASCII and UTF-16 texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foyer {

std::u16string ToUtf16(std::string_view ascii);
// Characters beyond ASCII become '?'.
std::string ToAscii(std::u16string_view text);

// A NUL-terminated text that came through a protocol; null is the empty text.
inline std::u16string_view ViewOf(const char16_t* text) { return text ? text : std::u16string_view(); }
inline std::string_view ViewOf(const char* text) { return text ? text : std::string_view(); }

// The text in a fixed field, up to its first NUL if it has one.
template <typename Char, size_t kLength>
constexpr std::basic_string_view<Char> ViewOfField(const Char (&field)[kLength]) {
  const std::basic_string_view<Char> whole(field, kLength);
  return whole.substr(0, whole.find(Char{}));
}

constexpr std::u16string_view TrimTrailingBlanks(std::u16string_view text) {
  while (text.ends_with(u' ')) text.remove_suffix(1);
  return text;
}

constexpr bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

// From the space to the tilde.
constexpr bool IsPrintableAscii(char32_t c) {
  constexpr char32_t kDelete = 0x7F;
  return c >= ' ' && c < kDelete;
}

// Only the letters a to z change.
template <typename Char>
constexpr Char ToUpperAscii(Char c) {
  return c >= 'a' && c <= 'z' ? static_cast<Char>(c - 'a' + 'A') : c;
}

// The value of a hexadecimal digit of either case.
constexpr std::optional<uint8_t> HexDigitValue(char32_t c) {
  constexpr uint8_t kValueOfA = 10;
  if (IsDigit(c)) return c - '0';
  if (const char32_t upper = ToUpperAscii(c); upper >= 'A' && upper <= 'F') return upper - 'A' + kValueOfA;
  return std::nullopt;
}

// These ignore the case of the letters a to z.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

enum class Radix : uint8_t { Decimal = 10, Hexadecimal = 16 };

// The number that the whole text spells; none when it is empty, holds another character or overflows.
std::optional<uint64_t> ParseUnsigned(std::u16string_view digits, Radix radix = Radix::Decimal);
std::optional<uint64_t> ParseUnsigned(std::string_view digits, Radix radix = Radix::Decimal);

}  // namespace foyer
