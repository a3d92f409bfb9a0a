#include "platform/base/format.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/base/flags.h"
#include "platform/base/text.h"

namespace foyer {
namespace {

using Kind = FormatArgument::Kind;

constexpr size_t kMaxFieldWidth = 1024;
constexpr size_t kMaxNumberLength = 20;  // 2^64 in decimal.
constexpr size_t kGuidTextLength = 36;
constexpr char16_t kLastAscii = 0x7F;

char Narrow(char16_t character) { return character <= kLastAscii ? static_cast<char>(character) : '?'; }
char16_t Widen(char character) { return static_cast<uint8_t>(character); }
char16_t Widen(char16_t character) { return character; }

class Sink {
 public:
  virtual void Put(char16_t character) = 0;
  virtual void Put(std::u16string_view run) {
    for (const char16_t character : run) Put(character);
  }
  void Put(std::string_view run) {
    for (const char character : run) Put(Widen(character));
  }
  void Repeat(char16_t character, size_t count) {
    while (count--) Put(character);
  }

 protected:
  ~Sink() = default;
};

// Takes the text between fields in one piece.
class TextSink final : public Sink {
 public:
  explicit TextSink(std::u16string& text) : text_(text) {}
  void Put(char16_t character) override { text_ += character; }
  void Put(std::u16string_view run) override { text_.append(run); }

 private:
  std::u16string& text_;
};

template <typename Action>
class SinkOf final : public Sink {
 public:
  explicit SinkOf(Action action) : action_(action) {}
  void Put(char16_t character) override { action_(character); }

 private:
  Action action_;
};

struct Field {
  bool left_aligned = false;
  bool zero_filled = false;
  size_t width = 0;
  std::optional<size_t> precision;
  char16_t conversion = 0;
};

// Consumes what follows a percent sign.
template <typename View>
Field TakeField(View& format) {
  const auto take = [&](char wanted) {
    return format.starts_with(wanted) && (format.remove_prefix(1), true);
  };
  const auto take_number = [&] {
    size_t value = 0;
    for (; !format.empty() && IsDigit(Widen(format[0])); format.remove_prefix(1))
      value = std::min(value * ToUnderlying(Radix::Decimal) + (format[0] - '0'), kMaxFieldWidth);
    return value;
  };
  Field field;
  field.left_aligned = take('-');
  field.zero_filled = take('0');
  field.width = take_number();
  if (take('.')) field.precision = take_number();
  while (take('l') || take('L')) continue;
  if (!format.empty()) {
    field.conversion = Widen(format[0]);
    format.remove_prefix(1);
  }
  return field;
}

template <typename View>
void PutText(Sink& out, const Field& field, View text) {
  text = text.substr(0, field.precision.value_or(View::npos));
  const size_t padding = field.width - std::min(field.width, text.size());
  if (!field.left_aligned) out.Repeat(' ', padding);
  out.Put(text);
  if (field.left_aligned) out.Repeat(' ', padding);
}

void PutNumber(Sink& out, const Field& field, const FormatArgument& argument) {
  const bool hexadecimal = field.conversion == 'x' || field.conversion == 'X' || field.conversion == 'p';
  const bool negative = !hexadecimal && field.conversion != 'u' && argument.kind == Kind::Signed &&
                        static_cast<int64_t>(argument.number) < 0;
  const uint64_t type_mask = ~uint64_t{0} >> (sizeof(uint64_t) - argument.size) * CHAR_BIT;
  const unsigned radix = ToUnderlying(hexadecimal ? Radix::Hexadecimal : Radix::Decimal);
  const char* const alphabet = field.conversion == 'x' ? "0123456789abcdef" : "0123456789ABCDEF";

  std::array<char, kMaxNumberLength> reversed;
  size_t count = 0;
  uint64_t rest = negative ? 0 - argument.number : argument.number & type_mask;
  do reversed[count++] = alphabet[rest % radix];
  while (rest /= radix);

  size_t length = std::max(count, field.precision.value_or(0)) + negative;
  if (field.zero_filled && !field.left_aligned) length = std::max(length, field.width);
  const size_t padding = field.width - std::min(field.width, length);
  if (!field.left_aligned) out.Repeat(' ', padding);
  if (negative) out.Put('-');
  out.Repeat('0', length - count - negative);
  while (count) out.Put(reversed[--count]);
  if (field.left_aligned) out.Repeat(' ', padding);
}

void PutGuid(Sink& out, const Field& field, const efi::Guid& guid) {
  std::array<char, kGuidTextLength + 1> text;
  const uint8_t* tail = guid.data4;
  FormatInto(text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
             {guid.data1, guid.data2, guid.data3, tail[0], tail[1], tail[2], tail[3], tail[4], tail[5],
              tail[6], tail[7]});
  PutText(out, field, std::string_view(text.data()));
}

void PutArgument(Sink& out, Field field, const FormatArgument& argument) {
  if (argument.kind == Kind::Ascii)
    return PutText(out, field, std::string_view(static_cast<const char*>(argument.data), argument.size));
  if (argument.kind == Kind::Utf16)
    return PutText(out, field,
                   std::u16string_view(static_cast<const char16_t*>(argument.data), argument.size));
  if (argument.kind == Kind::Guid) return PutGuid(out, field, *static_cast<const efi::Guid*>(argument.data));
  if (field.conversion == 'c') {
    const auto character = static_cast<char16_t>(argument.number);
    return PutText(out, field, std::u16string_view(&character, 1));
  }
  if (field.conversion == 'r') {
    if (const char* name = efi::StatusName(static_cast<efi::Status>(argument.number)))
      return PutText(out, field, std::string_view(name));
    field.conversion = 'X';
  }
  PutNumber(out, field, argument);
}

template <typename View>
void Expand(Sink&& out, View format, FormatArguments arguments) {
  const FormatArgument* next = arguments.begin();
  while (!format.empty()) {
    const size_t literal = std::min(format.find('%'), format.size());
    if (literal != 0) {
      out.Put(format.substr(0, literal));
      format.remove_prefix(literal);
      continue;
    }
    format.remove_prefix(1);
    if (const Field field = TakeField(format); field.conversion == '%' || field.conversion == 0) {
      out.Put('%');
    } else if (next != arguments.end()) {
      PutArgument(out, field, *next++);
    }
  }
}

// Room that is taken at once for what each argument adds, so that a short text grows in one step.
constexpr size_t kRoomPerArgument = 8;

}  // namespace

std::u16string FormatList(std::u16string_view format, FormatArguments arguments) {
  std::u16string text;
  text.reserve(format.size() + kRoomPerArgument * arguments.size());
  Expand(TextSink(text), format, arguments);
  return text;
}

std::string FormatList(std::string_view format, FormatArguments arguments) {
  std::string text;
  text.reserve(format.size() + kRoomPerArgument * arguments.size());
  Expand(SinkOf([&](char16_t character) { text += Narrow(character); }), format, arguments);
  return text;
}

size_t FormatInto(std::span<char> buffer, std::string_view format, FormatArguments arguments) {
  if (buffer.empty()) return 0;
  size_t length = 0;
  Expand(SinkOf([&](char16_t character) {
           if (length + 1 < buffer.size()) buffer[length++] = Narrow(character);
         }),
         format, arguments);
  buffer[length] = 0;
  return length;
}

}  // namespace foyer
