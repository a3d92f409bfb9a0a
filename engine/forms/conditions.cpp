#include "engine/forms/conditions.h"

#include "engine/forms/question_lookup.h"
#include "engine/ifr/accessors.h"
#include "engine/message_box.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "strings/forms.h"

namespace foyer {
namespace {

using efi::IfrOp;

ConditionState StateWhenTrue(const ifr::Opcode& condition) {
  switch (condition.op()) {
    case IfrOp::GrayOutIf:
      return ConditionState::GrayedOut;
    case IfrOp::InconsistentIf:
      return ConditionState::Inconsistent;
    case IfrOp::NoSubmitIf:
      return ConditionState::NoSubmit;
    default:
      return ConditionState::Suppressed;
  }
}

ConditionState StateByAccess(ControlAccess access) {
  if (gSystemAccessLevel != AccessLevel::User) return ConditionState::Visible;
  if (access == ControlAccess::GrayedForUser) return ConditionState::GrayedOut;
  return access == ControlAccess::HiddenFromUser ? ConditionState::Suppressed : ConditionState::Visible;
}

struct Verdict {
  ConditionState state = ConditionState::Visible;
  bool final = false;  // The outermost condition has hidden the control, and no access level brings it back.
};

Verdict EvaluateConditions(const ControlRecord& control, const ifr::Opcode& outermost,
                           const ifr::Opcode& inner) {
  ControlContext context(control);
  Verdict verdict;
  IfrVisitConditions(outermost, inner, [&](const ifr::Opcode& condition) {
    const Result<ifr::Value> value = EvaluateExpression(condition, context);
    if (!value || !value->IsTrue()) return true;
    verdict.state = StateWhenTrue(condition);
    if (verdict.state == ConditionState::GrayedOut) return true;
    verdict.final = condition == outermost;
    return false;
  });
  return verdict;
}

// Brings a mapped question and the storage behind it into line.
void EvaluateMappedValue(const ControlRecord& control) {
  ControlContext context(control);
  for (const ifr::Opcode& opcode : control.opcode.Descendants()) {
    if (opcode.Is(IfrOp::Read)) {
      const auto value = EvaluateScopedExpression(opcode, context);
      if (value) SetQuestionValueById(control.question_id, control.page, *value);
    } else if (opcode.Is(IfrOp::Write)) {
      EvaluateScopedExpression(opcode, context);
    } else if (opcode.Is(IfrOp::Default) && opcode.Next().Is(IfrOp::Value)) {
      EvaluateScopedExpression(opcode.Next(), context);
    }
  }
}

bool IsRowCondition(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::SuppressIf) || opcode.Is(IfrOp::GrayOutIf);
}

bool IsValueComparison(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::EqIdVal) || opcode.Is(IfrOp::EqIdValList);
}

VariableIndex GetComparedVariable(const ControlRecord& control, const ifr::Opcode& comparison) {
  const ControlRecord* question = FindQuestion(comparison.As<efi::IfrEqId>().question_id, control.page);
  return question ? question->variable : kNoVariable;
}

// Only a condition's first comparison counts.
std::optional<SpecialCondition> AsSpecialCondition(const ControlRecord& control,
                                                   const ifr::Opcode& condition) {
  ifr::Opcode comparison = condition.Next();
  while (IfrIsExpression(comparison) && !IsValueComparison(comparison)) comparison = comparison.Next();
  if (!IsValueComparison(comparison)) return std::nullopt;

  const VariableIndex index = GetComparedVariable(control, comparison);
  const VariableRecord* variable = GetVariableRecord(index);
  const SpecialControlRecord* record = variable ? FindSpecialControl(variable->guid) : nullptr;
  if (!record) return std::nullopt;
  return SpecialCondition{comparison, comparison.As<uint16_t>(IfrComparedValueOffset(comparison)), index,
                          record};
}

}  // namespace

ConditionState CheckControlCondition(const ControlRecord& control) {
  if (control.flags.Has(ControlFlag::MappedValue)) EvaluateMappedValue(control);
  const Verdict verdict = EvaluateConditions(control, control.condition, control.opcode);
  if (verdict.final || control.access == ControlAccess::ByCondition) return verdict.state;
  return StateByAccess(control.access);
}

ConditionState EvaluateControlExpression(const ControlRecord& control, const ifr::Opcode& start,
                                         const ifr::Opcode& stop) {
  return EvaluateConditions(control, start, stop).state;
}

bool CheckNoSubmitConditions() {
  std::optional<std::u16string> message;
  ForEachControl([&](const ControlRecord& control) {
    if (message || control.type != ControlType::NoSubmitIf) return;
    if (CheckControlCondition(control) != ConditionState::NoSubmit) return;
    message = HiiText(control.hii_handle, control.condition.As<efi::IfrWithWord>().operand);
  });
  return message && ShowNotice(OwnText(str::kSubmitError), *message) != Status::NotFound;
}

std::optional<SpecialCondition> FindConditionQuestionOpcode(const ControlRecord& control) {
  std::optional<SpecialCondition> special;
  IfrVisitConditions(control.condition, control.opcode, [&](const ifr::Opcode& condition) {
    if (IsRowCondition(condition)) special = AsSpecialCondition(control, condition);
    return !special;
  });
  return special;
}

uint16_t GetConditionCompareValue(const ControlRecord& control) {
  const auto special = FindConditionQuestionOpcode(control);
  return special ? special->value : kNoCompareValue;
}

VariableIndex GetConditionVariableIndex(const ControlRecord& control) {
  if (!IsRowCondition(control.condition)) return kNoVariable;
  ifr::Opcode comparison = control.condition.Next();
  if (comparison.Is(IfrOp::Not)) comparison = comparison.Next();
  return IsValueComparison(comparison) ? GetComparedVariable(control, comparison) : kNoVariable;
}

}  // namespace foyer
