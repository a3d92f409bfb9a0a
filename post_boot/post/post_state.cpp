#include "post_boot/post/post_state.h"

#include "platform/protocols/board_variables.h"
#include "platform/uefi/variable.h"

namespace foyer {

BootFlowCondition ReadBootFlowVariable() {
  return ReadVariableAs<BootFlowCondition>(kBootFlowVariable).value_or(BootFlowCondition::Normal);
}

void WriteBootFlowVariable(BootFlowCondition condition) {
  WriteVariable(kBootFlowVariable, kVolatileBootOnly, BytesOf(condition));
}

}  // namespace foyer
