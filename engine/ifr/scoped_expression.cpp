// The evaluator of the READ, WRITE and VALUE expressions that map a question onto its storage.
#include "engine/ifr/expression.h"
#include "engine/ifr/operand_stack.h"

namespace foyer::ifr {
namespace {

using efi::IfrType;

const Value kNoResult{IfrType::Undefined, 0, {}};

void EvalSet(const Opcode& opcode, OperandStack& stack, Context& context) {
  const Value value = stack.Pop();
  if (stack.ok() && value != kNoResult)
    stack.Fail(context.Set(opcode.As<efi::IfrStorageAccess>(), value.number));
  stack.Push(value);
}

// Every opcode but MAP.
void EvaluateDefaultValue(const Opcode& opcode, OperandStack& stack, Context& context) {
  if (EvalLiteral(opcode, stack) || EvalArithmetic(opcode, stack)) return;
  if (EvalComparison(opcode, stack)) return stack.Push(Value::Number(stack.Pop().number, IfrType::U8));
  switch (opcode.op()) {
    case IfrOp::Conditional: {
      const Value if_true = stack.Pop();
      const Value if_false = stack.Pop();
      stack.Push(stack.Pop().IsTrue() ? if_true : if_false);
      break;
    }
    case IfrOp::Undefined:
      stack.Push(kNoResult);
      break;
    case IfrOp::This:
      stack.Push(context.This());
      break;
    case IfrOp::Get:
      stack.PushNumber(context.Get(opcode.As<efi::IfrStorageAccess>()));
      break;
    case IfrOp::Set:
      EvalSet(opcode, stack, context);
      break;
    default:
      break;
  }
}

// The scope of a MAP holds pairs of opcodes: a key, and the value for that key.
void EvalMap(const Opcode& map, OperandStack& stack, Context& context) {
  const uint64_t wanted = stack.PopScalar();
  for (Opcode key = map.Next(); stack.ok() && map.Encloses(key.AfterScope());
       key = key.AfterScope().AfterScope()) {
    OperandStack key_stack;
    EvaluateDefaultValue(key, key_stack, context);
    const uint64_t candidate = key_stack.PopScalar();
    if (key_stack.ok() && candidate == wanted) return EvaluateDefaultValue(key.AfterScope(), stack, context);
  }
  stack.Push(kNoResult);
}

}  // namespace

std::optional<uint64_t> EvaluateScopedExpression(const Opcode& holder, Context& context) {
  OperandStack stack;
  for (Opcode opcode = holder.Next(); stack.ok() && holder.Encloses(opcode);) {
    if (opcode.Is(IfrOp::Map)) {
      EvalMap(opcode, stack, context);
      opcode = opcode.AfterScope();
    } else {
      EvaluateDefaultValue(opcode, stack, context);
      opcode = opcode.Next();
    }
  }
  const uint64_t result = stack.PopScalar();
  return stack.ok() ? std::optional(result) : std::nullopt;
}

}  // namespace foyer::ifr
