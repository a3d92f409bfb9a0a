#include "engine/config/config_string.h"

#include <algorithm>
#include <utility>

#include "platform/base/text.h"

namespace foyer {
namespace {

using Text = std::u16string_view;

constexpr Text kLowerDigits = u"0123456789abcdef";
constexpr Text kUpperDigits = u"0123456789ABCDEF";
constexpr size_t kDigitBits = 4;
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kWidestNumber = sizeof(uint64_t);
constexpr size_t kLargestVariable = 0xFFFF;

void AppendByte(std::u16string& text, uint8_t byte, Text digits) {
  text += digits[byte >> kDigitBits];
  text += digits[byte % digits.size()];
}

void AppendInMemoryOrder(std::u16string& text, ByteSpan bytes) {
  for (const uint8_t byte : bytes) AppendByte(text, byte, kLowerDigits);
}

// The last byte comes first.
void AppendNumber(std::u16string& text, ByteSpan bytes, Text digits) {
  for (size_t i = bytes.size(); i-- > 0;) AppendByte(text, bytes[i], digits);
}

// Lower-case digits without leading zeros, as a request spells OFFSET and WIDTH.
void AppendPlainNumber(std::u16string& text, uint64_t number) {
  size_t digits = 1;
  while (digits < 2 * sizeof(number) && number >> (digits * kDigitBits) != 0) ++digits;
  while (digits-- > 0) text += kLowerDigits[(number >> (digits * kDigitBits)) % kLowerDigits.size()];
}

// Each character is a number of its own.
void AppendCharacters(std::u16string& text, ByteSpan bytes, Text digits) {
  for (size_t i = 0; i < bytes.size(); i += sizeof(char16_t))
    AppendNumber(text, bytes.subspan(i, std::min(sizeof(char16_t), bytes.size() - i)), digits);
}

bool IsHexNumber(Text digits) {
  return std::ranges::all_of(digits, [](char16_t c) { return HexDigitValue(c).has_value(); });
}

// Leading zeros may be missing, and digits that do not fit are dropped.
void DecodeNumber(Text digits, MutableByteSpan bytes) {
  for (size_t i = 0; i < std::min(digits.size(), 2 * bytes.size()); ++i)
    bytes[i / 2] |= HexDigitValue(digits[digits.size() - 1 - i]).value_or(0) << (i % 2 * kDigitBits);
}

void DecodeCharacters(Text digits, MutableByteSpan bytes) {
  for (size_t i = 0; i < bytes.size() && 2 * i < digits.size(); i += sizeof(char16_t))
    DecodeNumber(digits.substr(2 * i, kDigitsPerCharacter),
                 bytes.subspan(i, std::min(sizeof(char16_t), bytes.size() - i)));
}

size_t BytesSpeltBy(Text digits) { return (digits.size() + 1) / 2; }

// Takes the text up to the next '&' from `rest`.
Text TakeField(Text& rest) {
  const Text field = rest.substr(0, rest.find(u'&'));
  rest.remove_prefix(std::min(field.size() + 1, rest.size()));
  return field;
}

std::optional<Text> ValueOf(Text field, Text key) {
  if (!field.starts_with(key) || !field.substr(key.size()).starts_with(u'=')) return std::nullopt;
  return field.substr(key.size() + 1);
}

// The digits of the first field named `key` behind the header.
std::optional<Text> FindDigits(Text results, Text key) {
  while (!results.empty() && !ValueOf(TakeField(results), u"PATH")) continue;
  while (!results.empty()) {
    const auto digits = ValueOf(TakeField(results), key);
    if (digits)
      return IsHexNumber(*digits) && BytesSpeltBy(*digits) <= kLargestVariable ? digits : std::nullopt;
  }
  return std::nullopt;
}

bool HasInOrder(Text text, std::initializer_list<Text> parts) {
  size_t position = 0;
  for (const Text part : parts) position = text.find(part, position);
  return position != Text::npos;
}

bool IsText(ByteSpan value, bool is_text) { return is_text || value.size() > kWidestNumber; }

// A text without the NULs that pad it to its question's width; whatever stands before them is kept.
ByteSpan WithoutPadding(ByteSpan value) {
  size_t end = value.size();
  while (end > 0 && value[end - 1] == 0) --end;
  return value.first(std::min(value.size(), (end + 1) / sizeof(char16_t) * sizeof(char16_t)));
}

}  // namespace

std::u16string BuildConfigHeader(const Guid& guid, Text name, ByteSpan device_path) {
  constexpr size_t kDigitsPerByte = 2, kKeys = sizeof("GUID=&NAME=&PATH=");
  std::u16string header;
  header.reserve(kKeys +
                 kDigitsPerByte * (sizeof(guid) + name.size() * sizeof(char16_t) + device_path.size()));
  AppendInMemoryOrder(header += u"GUID=", BytesOf(guid));
  AppendCharacters(header += u"&NAME=", BytesOfElements(name), kLowerDigits);
  AppendInMemoryOrder(header += u"&PATH=", device_path);
  return header;
}

void AppendOffsetWidth(std::u16string& request, size_t offset, size_t width) {
  AppendPlainNumber(request += u"&OFFSET=", offset);
  AppendPlainNumber(request += u"&WIDTH=", width);
}

void AppendBlockValue(std::u16string& configuration, size_t offset, ByteSpan value) {
  AppendOffsetWidth(configuration, offset, value.size());
  AppendNumber(configuration += u"&VALUE=", value, kUpperDigits);
}

void AppendNamedValue(std::u16string& configuration, Text name, ByteSpan value, bool is_text) {
  configuration.append(u"&").append(name).append(u"=");
  if (IsText(value, is_text))
    AppendCharacters(configuration, WithoutPadding(value), kUpperDigits);
  else
    AppendNumber(configuration, value, kUpperDigits);
  configuration += u'&';
}

std::optional<std::u16string> FindAnsweredName(Text results, const Guid& guid, ByteSpan device_path) {
  const std::u16string empty_name = BuildConfigHeader(guid, u"", device_path);
  const Text header = empty_name;
  const size_t name_at = header.find(u"&PATH=");
  const Text before = header.substr(0, name_at);  // Up to and with "NAME=".
  const Text after = header.substr(name_at);
  std::optional<std::u16string> found;
  for (size_t at = results.find(before); at != Text::npos; at = results.find(before, at + 1)) {
    Text rest = results.substr(at + before.size());
    const Text digits = rest.substr(0, rest.find(u'&'));
    if (!rest.substr(digits.size()).starts_with(after) || digits.size() % kDigitsPerCharacter != 0 ||
        !IsHexNumber(digits))
      continue;
    std::u16string name(digits.size() / kDigitsPerCharacter, u'\0');
    DecodeCharacters(
        digits, MutableByteSpan(reinterpret_cast<uint8_t*>(name.data()), name.size() * sizeof(char16_t)));
    if (found && *found != name) return std::nullopt;
    found = std::move(name);
  }
  return found;
}

bool IsConfigHeaderHandled(Text results, bool name_value) {
  if (!results.starts_with(u"GUID=")) return false;
  return name_value ? HasInOrder(results, {u"&NAME=", u"&PATH="})
                    : HasInOrder(results, {u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=", u"&VALUE="});
}

std::optional<Bytes> ParseBlockAnswer(Text results, size_t width) {
  const auto digits = IsConfigHeaderHandled(results, false) ? FindDigits(results, u"VALUE") : std::nullopt;
  if (!digits || digits->empty()) return std::nullopt;
  Bytes value(width ? width : BytesSpeltBy(*digits));
  DecodeNumber(*digits, value);
  return value;
}

std::optional<Bytes> ParseNamedAnswer(Text results, Text name, size_t width, bool is_text) {
  const auto digits = IsConfigHeaderHandled(results, true) ? FindDigits(results, name) : std::nullopt;
  if (!digits) return std::nullopt;
  Bytes value(width ? width : BytesSpeltBy(*digits));
  (IsText(value, is_text) ? DecodeCharacters : DecodeNumber)(*digits, value);
  return value;
}

std::optional<std::vector<ConfigBlock>> ParseConfigValue(Text configuration, size_t variable_size) {
  std::vector<ConfigBlock> blocks;
  std::optional<uint64_t> offset;
  std::optional<uint64_t> width;
  while (!configuration.empty()) {
    const Text field = TakeField(configuration);
    if (ValueOf(field, u"ALTCFG")) break;
    if (const auto digits = ValueOf(field, u"OFFSET")) {
      offset = ParseUnsigned(*digits, Radix::Hexadecimal);
      if (!offset) return std::nullopt;
    } else if (const auto digits = ValueOf(field, u"WIDTH")) {
      width = ParseUnsigned(*digits, Radix::Hexadecimal);
      if (!width) return std::nullopt;
    } else if (const auto digits = ValueOf(field, u"VALUE")) {
      const uint64_t start = std::exchange(offset, std::nullopt).value_or(0);
      const uint64_t size = std::exchange(width, std::nullopt).value_or(BytesSpeltBy(*digits));
      if (digits->empty() || !IsHexNumber(*digits) || start > variable_size || size > variable_size - start)
        return std::nullopt;
      DecodeNumber(*digits, blocks.emplace_back(ConfigBlock{start, Bytes(size)}).value);
    }
  }
  if (blocks.empty()) return std::nullopt;
  return blocks;
}

}  // namespace foyer
