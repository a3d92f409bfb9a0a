#include "engine/ifr/operand_stack.h"

#include "engine/ifr/accessors.h"

namespace foyer::ifr {
namespace {

using efi::IfrType;

// Far beyond any real form. They stop an expression that doubles a text, or piles up values, without end.
constexpr size_t kMaxOperands = 256;
constexpr size_t kMaxTextLength = 4096;

constexpr uint64_t kShiftMask = 63;

bool IsWithin(IfrOp op, IfrOp first, IfrOp last) { return first <= op && op <= last; }

Result<uint64_t> Calculate(IfrOp op, uint64_t left, uint64_t right) {
  const auto narrow_right = static_cast<uint32_t>(right);
  switch (op) {
    case IfrOp::BitwiseAnd:
      return left & right;
    case IfrOp::BitwiseOr:
      return left | right;
    case IfrOp::ShiftLeft:
      return left << (right & kShiftMask);
    case IfrOp::ShiftRight:
      return left >> (right & kShiftMask);
    case IfrOp::Add:
      return left + right;
    case IfrOp::Subtract:
      return left - right;
    case IfrOp::Multiply:
      return left * narrow_right;
    default:
      if (narrow_right == 0) return Status::InvalidParameter;
      return op == IfrOp::Divide ? left / narrow_right : left % narrow_right;
  }
}

bool Satisfies(IfrOp comparison, int order) {
  switch (comparison) {
    case IfrOp::Equal:
      return order == 0;
    case IfrOp::NotEqual:
      return order != 0;
    case IfrOp::GreaterThan:
      return order > 0;
    case IfrOp::GreaterEqual:
      return order >= 0;
    case IfrOp::LessThan:
      return order < 0;
    default:
      return order <= 0;
  }
}

}  // namespace

void OperandStack::Fail(Status status) {
  if (ok()) status_ = status;
}

void OperandStack::Push(Value value) {
  if (size() >= kMaxOperands || (value.text && value.text->size() > kMaxTextLength))
    Fail(Status::OutOfResources);
  if (ok()) values_.push_back(std::move(value));
}

void OperandStack::Push(const Result<Value>& value) { value ? Push(*value) : Fail(value.status()); }

void OperandStack::PushNumber(const Result<uint64_t>& number) {
  number ? Push(Value::Number(*number)) : Fail(number.status());
}

Value OperandStack::Pop() {
  if (values_.empty()) Fail(Status::AccessDenied);
  if (!ok()) return {};
  Value value = std::move(values_.back());
  values_.pop_back();
  return value;
}

Value OperandStack::PopWithin(IfrType first, IfrType last, Status otherwise) {
  Value value = Pop();
  if (value.type < first || value.type > last) Fail(otherwise);
  return value;
}

bool OperandStack::PopBoolean() {
  return PopWithin(IfrType::Boolean, IfrType::Boolean, Status::InvalidParameter).IsTrue();
}

uint64_t OperandStack::PopInteger(Status otherwise) {
  return PopWithin(IfrType::U8, IfrType::U64, otherwise).number;
}

uint64_t OperandStack::PopScalar() {
  return PopWithin(IfrType::U8, IfrType::Date, Status::InvalidParameter).number;
}

Value OperandStack::PopString(Status otherwise) {
  return PopWithin(IfrType::String, IfrType::String, otherwise);
}

std::u16string OperandStack::PopText(Status otherwise) {
  Value value = PopString(otherwise);
  if (!value.text) Fail(Status::NotFound);
  return std::move(value.text).value_or(u"");
}

bool EvalLiteral(const Opcode& opcode, OperandStack& stack) {
  if (!IsWithin(opcode.op(), IfrOp::Uint8, IfrOp::Uint64)) return false;
  const auto type = static_cast<IfrType>(ToUnderlying(opcode.op()) - ToUnderlying(IfrOp::Uint8));
  stack.Push(Value::Number(opcode.Number(sizeof(efi::IfrHeader), IfrTypeWidth(type)), type));
  return true;
}

bool EvalArithmetic(const Opcode& opcode, OperandStack& stack) {
  if (!IsWithin(opcode.op(), IfrOp::BitwiseAnd, IfrOp::Modulo) || opcode.Is(IfrOp::BitwiseNot)) return false;
  const uint64_t right = stack.PopScalar();
  const uint64_t left = stack.PopScalar();
  stack.PushNumber(Calculate(opcode.op(), left, right));
  return true;
}

bool EvalComparison(const Opcode& opcode, OperandStack& stack) {
  if (!IsWithin(opcode.op(), IfrOp::Equal, IfrOp::LessEqual)) return false;
  const Value right = stack.Pop();
  if (right.type > IfrType::Boolean && right.type != IfrType::String) stack.Fail(Status::InvalidParameter);
  const Result<int> order = CompareExpressionValues(stack.Pop(), right);
  order ? stack.Push(Value::Boolean(Satisfies(opcode.op(), *order))) : stack.Fail(order.status());
  return true;
}

Result<int> CompareExpressionValues(const Value& left, const Value& right) {
  if (left.type >= IfrType::Other || right.type >= IfrType::Other) return Status::InvalidParameter;
  if (left.type != IfrType::String && right.type != IfrType::String) {
    const auto order = static_cast<int64_t>(left.number) <=> static_cast<int64_t>(right.number);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  if (left.type != right.type || left.number == 0 || right.number == 0) return Status::InvalidParameter;
  if (left.number == right.number && left.number != Value::kComputedText) return 0;
  if (!left.text || !right.text) return Status::InvalidParameter;
  return left.text->compare(*right.text);
}

}  // namespace foyer::ifr
