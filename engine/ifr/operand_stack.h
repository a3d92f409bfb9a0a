// The operands of one evaluation, and the operations on numbers that both kinds of expression know.
#pragma once

#include <vector>

#include "engine/ifr/expression.h"

namespace foyer::ifr {

// The first failure sticks, and a failed pop gives a harmless value, so an operation reads straight through
// and the evaluator tests `ok()` after it.
class OperandStack {
 public:
  bool ok() const { return status_ == Status::Success; }
  Status status() const { return status_; }
  size_t size() const { return values_.size(); }

  void Fail(Status status);
  void Push(Value value);
  void Push(const Result<Value>& value);
  void PushNumber(const Result<uint64_t>& number);

  Value Pop();
  // These fail with `otherwise` when the operand is of another type.
  bool PopBoolean();
  uint64_t PopInteger(Status otherwise);
  uint64_t PopScalar();
  Value PopString(Status otherwise);
  // The text of a string operand; NotFound when its id has none.
  std::u16string PopText(Status otherwise = Status::Unsupported);

 private:
  Value PopWithin(efi::IfrType first, efi::IfrType last, Status otherwise);

  std::vector<Value> values_;
  Status status_ = Status::Success;
};

// Each carries out `opcode` when it is of its family, and says whether it was.
bool EvalLiteral(const Opcode& opcode, OperandStack& stack);     // UINT8 to UINT64.
bool EvalArithmetic(const Opcode& opcode, OperandStack& stack);  // The binary operations on numbers.
bool EvalComparison(const Opcode& opcode, OperandStack& stack);

}  // namespace foyer::ifr
