#include "engine/ifr/string_operations.h"

#include "engine/strings/collation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace foyer::ifr {
namespace {

using efi::IfrType;
using Text = std::u16string;

enum class NumberFormat : uint8_t { Unsigned, Signed, LowerHex, UpperHex };
enum class FindFormat : uint8_t { CaseSensitive, CaseInsensitive };
enum class SpanFlags : uint8_t { FirstInside, FirstOutside };

constexpr uint64_t kNotFound = UINT64_MAX;

Text UpperCased(Text text) {
  std::ranges::transform(text, text.begin(), ToUpperAscii<char16_t>);
  return text;
}

Result<Value> EvalToString(OperandStack& stack, NumberFormat format) {
  const Value value = stack.Pop();
  if (value.type == IfrType::String) return value;
  if (value.type == IfrType::Boolean) return Value::Text(value.IsTrue() ? u"True" : u"False");
  if (value.type > IfrType::U64) return Status::Unsupported;
  switch (format) {
    case NumberFormat::Unsigned:
    case NumberFormat::Signed:
      return Value::Text(Format(u"%ld", static_cast<int64_t>(value.number)));
    case NumberFormat::LowerHex:
      return Value::Text(Format(u"%lx", value.number));
    case NumberFormat::UpperHex:
      return Value::Text(Format(u"%lX", value.number));
  }
  return Status::Unsupported;
}

Result<Value> EvalToUint(OperandStack& stack) {
  const Value value = stack.Pop();
  if (value.type > IfrType::String) return Status::Unsupported;
  if (value.type != IfrType::String) return Value::Number(value.number);
  if (!value.text) return Status::NotFound;

  constexpr std::u16string_view kHexPrefix = u"0X";
  const Text text = UpperCased(*value.text);
  const size_t prefix = text.find(kHexPrefix);
  if (prefix == Text::npos) return Value::Number(0);
  uint64_t number = 0;
  for (const char16_t character : text.substr(prefix + kHexPrefix.size())) {
    const auto digit = HexDigitValue(character);
    if (!digit) break;
    number = number * ToUnderlying(Radix::Hexadecimal) + *digit;
  }
  return Value::Number(number);
}

Result<Value> EvalToBoolean(OperandStack& stack) {
  const Value value = stack.Pop();
  if (value.type < IfrType::String) return Value::Boolean(value.IsTrue());
  if (value.type > IfrType::String) return value;
  if (!value.text) return Status::InvalidParameter;
  if (value.text == u"true" || value.text == u"false") return Value::Boolean(value.text == u"true");
  return Value();
}

Result<Value> EvalChangeCase(OperandStack& stack, bool to_upper) {
  Text text = stack.PopText();
  auto* collation = LocateUnicodeCollation();
  if (!collation) return Status::NotFound;
  (to_upper ? collation->StrUpr : collation->StrLwr)(collation, text.data());
  return Value::Text(std::move(text));
}

Result<Value> EvalMatch(OperandStack& stack) {
  const Text text = stack.PopText();
  const Text pattern = stack.PopText();
  auto* collation = LocateUnicodeCollation();
  if (!collation) return Status::NotFound;
  return Value::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

Result<Value> EvalCatenate(OperandStack& stack) {
  const Text tail = stack.PopText();
  return Value::Text(stack.PopText() + tail);
}

Result<Value> EvalFind(OperandStack& stack, FindFormat format) {
  if (format > FindFormat::CaseInsensitive) return Status::Unsupported;
  const uint64_t start = stack.PopInteger(Status::Unsupported);
  const Text wanted = stack.PopText();
  const Text text = stack.PopText();
  if (start >= text.size()) return Value::Number(kNotFound);
  const size_t found = format == FindFormat::CaseSensitive ? text.find(wanted, start)
                                                           : UpperCased(text).find(UpperCased(wanted), start);
  return Value::Number(found == Text::npos ? kNotFound : found);
}

Result<Value> EvalMid(OperandStack& stack) {
  const uint64_t length = stack.PopInteger(Status::Unsupported);
  const uint64_t start = stack.PopInteger(Status::Unsupported);
  const Text text = stack.PopText();
  return Value::Text(start < text.size() ? text.substr(start, length) : Text());
}

Result<Value> EvalToken(OperandStack& stack) {
  uint64_t index = stack.PopInteger(Status::Unsupported);
  const Text delimiter = stack.PopText();
  const Text text = stack.PopText();
  for (std::u16string_view rest = text;; --index) {
    const size_t end = delimiter.empty() ? Text::npos : rest.find(delimiter);
    if (index == 0) return Value::Text(Text(rest.substr(0, end)));
    if (end == Text::npos) return Value::Text({});
    rest.remove_prefix(end + delimiter.size());
  }
}

Result<Value> EvalSpan(OperandStack& stack, SpanFlags flags) {
  const uint64_t start = stack.PopInteger(Status::Unsupported);
  const Text ranges = stack.PopText();
  const Text text = stack.PopText();
  if (start >= text.size()) return Status::Unsupported;
  for (size_t at = start; at < text.size(); ++at) {
    for (size_t pair = 0; pair + 1 < ranges.size(); pair += 2) {
      const bool inside = ranges[pair] <= text[at] && text[at] <= ranges[pair + 1];
      if (inside == (flags == SpanFlags::FirstInside)) return Value::Number(at);
    }
  }
  return Value::Number(text.size());
}

}  // namespace

bool EvalStringOperation(const Opcode& opcode, OperandStack& stack) {
  const uint8_t operand = opcode.As<efi::IfrWithByte>().operand;
  switch (opcode.op()) {
    case IfrOp::ToString:
      stack.Push(EvalToString(stack, NumberFormat{operand}));
      break;
    case IfrOp::ToUint:
      stack.Push(EvalToUint(stack));
      break;
    case IfrOp::ToBoolean:
      stack.Push(EvalToBoolean(stack));
      break;
    case IfrOp::ToLower:
    case IfrOp::ToUpper:
      stack.Push(EvalChangeCase(stack, opcode.Is(IfrOp::ToUpper)));
      break;
    case IfrOp::Match:
      stack.Push(EvalMatch(stack));
      break;
    case IfrOp::Catenate:
      stack.Push(EvalCatenate(stack));
      break;
    case IfrOp::Find:
      stack.Push(EvalFind(stack, FindFormat{operand}));
      break;
    case IfrOp::Mid:
      stack.Push(EvalMid(stack));
      break;
    case IfrOp::Token:
      stack.Push(EvalToken(stack));
      break;
    case IfrOp::Span:
      stack.Push(EvalSpan(stack, SpanFlags{operand}));
      break;
    case IfrOp::Length:
      stack.PushNumber(stack.PopText(Status::InvalidParameter).size());
      break;
    default:
      return false;
  }
  return true;
}

}  // namespace foyer::ifr
