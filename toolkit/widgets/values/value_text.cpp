#include "toolkit/widgets/values/value_text.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

std::u16string IntToDecimalText(uint64_t bits) { return Format(u"%d", static_cast<int64_t>(bits)); }

std::u16string NumberValueToText(uint64_t bits, ValueType type, NumberDisplay display) {
  const uint64_t number = ReadIntegerValue(bits, type);
  switch (display) {
    case NumberDisplay::Signed:
      return IntToDecimalText(number);
    case NumberDisplay::Unsigned:
      return IsSignedNumber(type) ? IntToDecimalText(number) : Format(u"%u", number);
    case NumberDisplay::Hexadecimal:
      return Format(u"%X", number);
  }
  return {};
}

std::u16string TimeValueToText(const efi::Time& time, ValueType type) {
  if (type == ValueType::Date) return Format(u"%02d/%02d/%04d", time.month, time.day, time.year);
  if (type == ValueType::HourMinute) return Format(u"%02d:%02d", time.hour, time.minute);
  return Format(u"%02d:%02d:%02d", time.hour, time.minute, time.second);
}

std::optional<uint64_t> ParseDigits(std::u16string_view digits, Radix radix) {
  return digits.empty() ? 0 : ParseUnsigned(digits, radix);
}

std::optional<uint64_t> DecimalTextToValue(std::u16string_view text, ValueType type) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);
  const auto magnitude = ParseDigits(text.substr(0, text.find_first_not_of(u"0123456789")), Radix::Decimal);
  if (!magnitude) return std::nullopt;

  constexpr uint64_t kLargestSigned = std::numeric_limits<int64_t>::max();
  if (negative) return *magnitude <= kLargestSigned + 1 ? std::optional(0 - *magnitude) : std::nullopt;
  return *magnitude <= kLargestSigned || !IsSignedNumber(type) ? magnitude : std::nullopt;
}

}  // namespace

std::optional<std::u16string> ValueToText(const BoundValue& value, ValueType type, NumberDisplay display) {
  const std::optional<uint64_t> number = value.number();
  if (IsNumber(type) && number) return NumberValueToText(*number, type, display);
  switch (type) {
    case ValueType::Text:
    case ValueType::Choice:
    case ValueType::Password:
    case ValueType::DisplayText:
      if (value.text()) return *value.text();
      break;
    case ValueType::Boolean:
      if (number) return *number != 0 ? u"1" : u"0";
      break;
    case ValueType::Date:
    case ValueType::Time:
    case ValueType::HourMinute:
      if (value.time()) return TimeValueToText(*value.time(), type);
      break;
    default:
      break;
  }
  return std::nullopt;
}

BoundValue TextToValue(std::u16string_view text, ValueType type, NumberDisplay display) {
  if (type == ValueType::Text || type == ValueType::Choice || type == ValueType::Password) {
    return BoundValue::Text(text);
  }
  if (!IsNumber(type)) return {};
  const std::optional<uint64_t> number = display == NumberDisplay::Hexadecimal
                                             ? ParseDigits(text, Radix::Hexadecimal)
                                             : DecimalTextToValue(text, type);
  return number ? BoundValue::Number(*number) : BoundValue();
}

uint64_t ReadIntegerValue(uint64_t bits, ValueType type) {
  if (!IsNumber(type)) return bits;
  const size_t unused_bits = (sizeof(uint64_t) - NumberWidth(type)) * CHAR_BIT;
  const uint64_t at_the_top = bits << unused_bits;
  if (!IsSignedNumber(type)) return at_the_top >> unused_bits;
  return static_cast<uint64_t>(static_cast<int64_t>(at_the_top) >> unused_bits);
}

size_t CountValueDigits(uint64_t bits, ValueType type, NumberDisplay display) {
  return ReadIntegerValue(bits, type) == 0 ? 0 : NumberValueToText(bits, type, display).size();
}

}  // namespace foyer
