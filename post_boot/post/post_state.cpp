#include "post_boot/post/post_state.h"

#include "platform/uefi/variable.h"

namespace foyer {
namespace {

constexpr VariableName kBootFlowVariable{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};

}  // namespace

BootFlowCondition ReadBootFlowVariable() {
  return ReadVariableAs<BootFlowCondition>(kBootFlowVariable).value_or(BootFlowCondition::Normal);
}

void WriteBootFlowVariable(BootFlowCondition condition) {
  WriteVariable(kBootFlowVariable, kVolatileBootOnly, BytesOf(condition));
}

}  // namespace foyer
