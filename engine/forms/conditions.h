// What the conditions around a control say about it.
#pragma once

#include <optional>

#include "engine/model/records.h"

namespace foyer {

enum class ConditionState : uint8_t {
  Visible = 0,
  Suppressed = 1,
  GrayedOut = 3,
  Inconsistent = 4,
  NoSubmit = 5
};

// The control's state by the working values and the access level. A condition that cannot be evaluated is
// false. The cost depends only on the conditions that enclose the control, not on its place in the page.
ConditionState CheckControlCondition(const ControlRecord& control);

// The state that the conditions from `start` inwards give to `stop`, an opcode in the control's scope.
ConditionState EvaluateControlExpression(const ControlRecord& control, const ifr::Opcode& start,
                                         const ifr::Opcode& stop);

// Whether a no-submit check of any page holds. Its message has then been shown.
bool CheckNoSubmitConditions();

// A comparison, in a condition around a control, of a variable that has a special-control record. It makes
// the control a template, a replica or a built-in action.
struct SpecialCondition {
  ifr::Opcode comparison;  // EQ_ID_VAL or EQ_ID_VAL_LIST.
  uint16_t value = 0;      // What it compares with; the first of a list.
  VariableIndex variable = kNoVariable;
  const SpecialControlRecord* record = nullptr;  // Never null.
};

// The outermost one.
std::optional<SpecialCondition> FindConditionQuestionOpcode(const ControlRecord& control);

inline constexpr uint16_t kTemplateCompareValue = 0xFFFF;  // Marks a control that is replicated at run time.
inline constexpr uint16_t kNoCompareValue = 0xFFFE;

// The special condition's value, or kNoCompareValue.
uint16_t GetConditionCompareValue(const ControlRecord& control);

// The variable of the question that the control's outermost condition starts by comparing, or kNoVariable.
VariableIndex GetConditionVariableIndex(const ControlRecord& control);

}  // namespace foyer
