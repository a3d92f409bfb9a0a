#include "engine/ifr/expression.h"

#include "engine/ifr/accessors.h"
#include "engine/ifr/operand_stack.h"
#include "engine/ifr/string_operations.h"
#include "platform/base/scope.h"

namespace foyer::ifr {
namespace {

using efi::IfrType;

constexpr uint64_t kIfrVersion = 0x0231;

// Rules may refer to rules: to themselves, or each to the next many times over.
constexpr size_t kMaxRuleDepth = 16;
constexpr size_t kMaxSteps = 4096;

class Evaluator {
 public:
  explicit Evaluator(Context& context) : context_(context) {}

  Result<Value> Evaluate(const Opcode& holder) {
    OperandStack stack;
    for (Opcode opcode = holder.Next(); stack.ok() && holder.Encloses(opcode); opcode = opcode.Next()) {
      if (!IfrIsExpression(opcode)) break;
      if (++steps_ > kMaxSteps) return Status::OutOfResources;
      if (!Step(opcode, stack)) return Status::Unsupported;
    }
    if (stack.size() > 1) stack.Fail(Status::InvalidParameter);
    Value result = stack.Pop();
    if (!stack.ok()) return stack.status();
    return result;
  }

 private:
  // False for an operation that a condition cannot use.
  bool Step(const Opcode& opcode, OperandStack& stack) {
    return EvalQuestionTest(opcode, stack) || EvalLogic(opcode, stack) || EvalConstant(opcode, stack) ||
           EvalReference(opcode, stack) || EvalLiteral(opcode, stack) || EvalComparison(opcode, stack) ||
           EvalArithmetic(opcode, stack) || EvalStringOperation(opcode, stack);
  }

  bool EvalQuestionTest(const Opcode& opcode, OperandStack& stack) {
    if (opcode.op() < IfrOp::EqIdVal || opcode.op() > IfrOp::EqIdValList) return false;
    const auto test = opcode.As<efi::IfrEqId>();
    const uint64_t value = Question(test.question_id, stack);
    if (opcode.Is(IfrOp::EqIdValList)) {
      stack.Push(Value::Boolean(IsListed(opcode, static_cast<uint16_t>(value))));
    } else {
      stack.Push(
          Value::Boolean(value == (opcode.Is(IfrOp::EqIdId) ? Question(test.operand, stack) : test.operand)));
    }
    return true;
  }

  static bool IsListed(const Opcode& list, uint16_t value) {
    const size_t claimed_end = sizeof(efi::IfrEqId) + list.As<efi::IfrEqId>().operand * sizeof(value);
    const size_t end = std::min(claimed_end, list.length());
    for (size_t at = sizeof(efi::IfrEqId); at + sizeof(value) <= end; at += sizeof(value)) {
      if (list.As<uint16_t>(at) == value) return true;
    }
    return false;
  }

  static bool EvalLogic(const Opcode& opcode, OperandStack& stack) {
    switch (opcode.op()) {
      case IfrOp::And:
      case IfrOp::Or: {
        const bool right = stack.PopBoolean();
        const bool left = stack.PopBoolean();
        stack.Push(Value::Boolean(opcode.Is(IfrOp::And) ? left && right : left || right));
        break;
      }
      case IfrOp::Not:
        stack.Push(Value::Boolean(!stack.PopBoolean()));
        break;
      case IfrOp::BitwiseNot:
        stack.PushNumber(~stack.PopScalar());
        break;
      case IfrOp::Conditional: {
        const Value if_true = stack.Pop();
        const Value if_false = stack.Pop();
        stack.Push(stack.PopBoolean() ? if_true : if_false);
        break;
      }
      case IfrOp::Dup: {
        const Value value = stack.Pop();
        stack.Push(value);
        stack.Push(value);
        break;
      }
      default:
        return false;
    }
    return true;
  }

  static bool EvalConstant(const Opcode& opcode, OperandStack& stack) {
    switch (opcode.op()) {
      case IfrOp::True:
        stack.Push(Value::Boolean(true));
        break;
      case IfrOp::False:
        stack.Push(Value::Boolean(false));
        break;
      case IfrOp::Zero:
        stack.Push(Value::Number(0, IfrType::U8));
        break;
      case IfrOp::One:
        stack.Push(Value::Number(1, IfrType::U8));
        break;
      case IfrOp::Ones:
        stack.Push(Value::Number(UINT64_MAX));
        break;
      case IfrOp::Undefined:
        stack.Push(Value());
        break;
      case IfrOp::Version:
        stack.Push(Value::Number(kIfrVersion, IfrType::U16));
        break;
      default:
        return false;
    }
    return true;
  }

  bool EvalReference(const Opcode& opcode, OperandStack& stack) {
    const uint16_t id = opcode.As<efi::IfrWithWord>().operand;
    switch (opcode.op()) {
      case IfrOp::This:
        stack.Push(context_.This());
        break;
      case IfrOp::QuestionRef1:
        stack.PushNumber(Question(id, stack));
        break;
      case IfrOp::QuestionRef2:
        stack.PushNumber(Question(PopId(stack), stack));
        break;
      case IfrOp::QuestionRef3: {
        const auto place = opcode.As<efi::IfrQuestionRef3>();
        stack.PushNumber(Question(PopId(stack), stack, {place.form_set, place.device_path}));
        break;
      }
      case IfrOp::StringRef1:
        stack.Push(StringValue(id));
        break;
      case IfrOp::StringRef2: {
        const Value string = StringValue(PopId(stack));
        stack.Push(string.text ? string : Value::Text({}));
        break;
      }
      case IfrOp::RuleRef:
        stack.Push(EvaluateRule(opcode.As<efi::IfrWithByte>().operand));
        break;
      default:
        return false;
    }
    return true;
  }

  static uint16_t PopId(OperandStack& stack) {
    const uint64_t id = stack.PopInteger(Status::NotFound);
    if (id > UINT16_MAX) stack.Fail(Status::NotFound);
    return static_cast<uint16_t>(id);
  }

  uint64_t Question(uint16_t id, OperandStack& stack, const QuestionPlace& place = {}) {
    if (!stack.ok()) return 0;
    const Result<uint64_t> value = context_.Question(id, place);
    if (!value) stack.Fail(value.status());
    return value.value_or(0);
  }

  Value StringValue(StringId id) { return {IfrType::String, id, context_.Text(id)}; }

  Result<Value> EvaluateRule(uint8_t id) {
    const Opcode rule = context_.Rule(id);
    if (!rule) return Status::NotFound;
    if (rule_depth_ == kMaxRuleDepth) return Status::OutOfResources;
    const ScopedValue deeper(rule_depth_, rule_depth_ + 1);
    return Evaluate(rule);
  }

  Context& context_;
  size_t steps_ = 0;
  size_t rule_depth_ = 0;
};

}  // namespace

Result<Value> EvaluateExpression(const Opcode& holder, Context& context) {
  if (!IfrIsCondition(holder) && !holder.Is(IfrOp::Value)) return Value();
  Result<Value> result = Evaluator(context).Evaluate(holder);
  if (result.status() == Status::NoMapping) return Value();
  return result;
}

}  // namespace foyer::ifr
