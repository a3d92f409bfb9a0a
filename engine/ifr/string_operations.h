#pragma once

#include "engine/ifr/operand_stack.h"

namespace foyer::ifr {

// Carries out `opcode` when it is an operation on strings or a conversion, and says whether it was.
bool EvalStringOperation(const Opcode& opcode, OperandStack& stack);

}  // namespace foyer::ifr
