#include "toolkit/widgets/options/option_tags.h"

#include "platform/base/text.h"
#include "toolkit/theme.h"

namespace foyer {
namespace {

// Positions within a tag.
constexpr size_t kKindAt = 2;
constexpr size_t kLengthAt = 4;
constexpr size_t kColorAt = 7;
constexpr size_t kBackgroundAt = 16;
constexpr size_t kStatusTextAt = 13;
constexpr size_t kColoredTextAt = 25;

constexpr size_t kLengthDigits = 2;
constexpr size_t kColorDigits = 8;
constexpr uint32_t kBitsPerDigit = 4;

constexpr size_t kOptionsWithStatus = 3;

uint32_t ReadHex(std::u16string_view digits) {
  uint32_t value = 0;
  for (const char16_t digit : digits) {
    value = value << kBitsPerDigit | (digit == ToUpperAscii(digit) ? HexDigitValue(digit).value_or(0) : 0);
  }
  return value;
}

// The text behind a tag that ends at `start`, if all of it is there.
std::optional<std::u16string_view> TaggedText(std::u16string_view text, size_t start) {
  if (text.size() < start) return std::nullopt;
  const size_t length = ReadHex(text.substr(kLengthAt, kLengthDigits));
  if (text.size() - start < length) return std::nullopt;
  return text.substr(start, length);
}

}  // namespace

std::optional<ColorTag> ParseColorTag(std::u16string_view text) {
  const auto tagged = text.starts_with(u"[:C") ? TaggedText(text, kColoredTextAt) : std::nullopt;
  if (!tagged) return std::nullopt;
  return ColorTag{*tagged, ReadHex(text.substr(kColorAt, kColorDigits)),
                  ReadHex(text.substr(kBackgroundAt, kColorDigits))};
}

std::optional<StatusTag> ParseStatusTag(std::u16string_view text) {
  if (!IsHiddenEntryText(text) || text[kKindAt] == u'N') return std::nullopt;
  const auto tagged = TaggedText(text, kStatusTextAt);
  if (!tagged) return std::nullopt;
  return StatusTag{*tagged, text[kColorAt] == u'R' ? theme::kAlarmText : theme::kText};
}

bool IsHiddenEntryText(std::u16string_view text) {
  return text.size() >= kStatusTextAt && text.starts_with(u"[:") && text[kStatusTextAt - 1] == u']';
}

size_t CountShownOptions(const OptionData& options) {
  const size_t count = options.entries.size();
  return count == kOptionsWithStatus && IsHiddenEntryText(options.entries.back()) ? count - 1 : count;
}

std::optional<StatusTag> FindStatusTag(const OptionData& options) {
  if (options.entries.size() != kOptionsWithStatus) return std::nullopt;
  return ParseStatusTag(options.entries.back());
}

}  // namespace foyer
