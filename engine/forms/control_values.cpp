#include "engine/forms/control_values.h"

#include "engine/config/config_routing.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "strings/common.h"

namespace foyer {
namespace {

using efi::IfrOp;
using efi::IfrType;

bool IsCheckbox(const ControlRecord& control) { return control.opcode.Is(IfrOp::Checkbox); }

// An option of any other type is read as a byte.
IfrType NumberTypeOf(const ifr::Opcode& option) {
  const IfrType type = option.As<efi::IfrOption>().type;
  return type <= IfrType::U64 ? type : IfrType::U8;
}

// Notes in `list` whether a condition decides on the option.
bool IsOffered(const ControlRecord& control, const ifr::Opcode& opcode, ControlOptions& list) {
  if (!opcode.Is(IfrOp::OneOfOption)) return false;
  const ifr::Opcode condition = IfrFindOutermostCondition(opcode, control.opcode);
  if (!condition) return true;
  list.conditional = true;
  return EvaluateControlExpression(control, condition, opcode) != ConditionState::Suppressed;
}

size_t GetContainerCount(const ControlRecord& list) {
  return list.opcode.As<efi::IfrOrderedList>().max_containers;
}

// This goes by the first option, suppressed or not: a condition may itself ask for the list's value.
size_t GetOrderedListWidth(const ControlRecord& list) {
  return GetContainerCount(list) * IfrTypeWidth(NumberTypeOf(list.opcode.FindDescendant(IfrOp::OneOfOption)));
}

bool HasValue(const ControlRecord& control) {
  return control.opcode.Is(IfrOp::OrderedList) || IfrGetStorageWidth(control.opcode) != 0;
}

// None unless the stored variable covers the slice.
std::optional<Bytes> ReadStoredSlice(const QuestionSlice& slice) {
  VariableRecord& variable = gVariableList[slice.variable];
  const size_t end = slice.offset + slice.width;
  if (variable.flags.Has(VariableFlag::NeverRead)) return std::nullopt;
  if (IsPlainVariable(slice.variable)) {
    const Bytes stored = GetSetupVariable(slice.variable);
    if (stored.size() < end) return std::nullopt;
    return ToBytes(ByteSpan(stored).subspan(slice.offset, slice.width));
  }
  if (variable.size < end) return std::nullopt;
  Result<Bytes> stored = ExtractVariableConfig(variable, slice.offset, slice.width);
  if (!stored) return std::nullopt;
  stored->resize(slice.width);
  return *std::move(stored);
}

}  // namespace

std::optional<QuestionSlice> GetControlStorage(const ControlRecord& control) {
  const VariableRecord* variable = GetVariableRecord(control.variable);
  if (!variable || IfrGetClockStorage(control.opcode) != ClockStorage::Variable) return std::nullopt;
  if (IfrGetVarOffset(control.opcode) == efi::kIfrNoVarOffset &&
      !variable->flags.Has(VariableFlag::QuestionValue)) {
    return std::nullopt;
  }
  const size_t width = control.opcode.Is(IfrOp::OrderedList) ? GetOrderedListWidth(control)
                                                             : IfrGetStorageWidth(control.opcode);
  if (width == 0) return std::nullopt;
  return QuestionSlice{control.variable, GetControlVarOffset(control), width};
}

uint16_t GetControlVarOffset(const ControlRecord& control) {
  const VariableRecord* variable = GetVariableRecord(control.variable);
  const bool own_variable =
      variable && variable->flags.HasAny({VariableFlag::NameValue, VariableFlag::QuestionValue});
  return own_variable ? 0 : IfrGetVarOffset(control.opcode);
}

ControlOptions GetControlOptions(const ControlRecord& control) {
  if (IsCheckbox(control)) return {gOwnHiiHandle, {{str::kDisabled, 0}, {str::kEnabled, 1}}};

  ControlOptions list{control.hii_handle, {}};
  for (const ifr::Opcode& opcode : control.opcode.Descendants()) {
    if (!IsOffered(control, opcode, list)) continue;
    const uint64_t value = opcode.Number(sizeof(efi::IfrOption), IfrTypeWidth(NumberTypeOf(opcode)));
    list.options.push_back({opcode.As<efi::IfrOption>().text, value});
  }
  return list;
}

bool IsPasswordVariableControl(const ControlRecord& control) {
  return control.variable == var::kPasswords || control.variable == var::kDriveSecurity;
}

Status RefreshControlValue(const ControlRecord& control) {
  if (!HasValue(control)) return Status::Unsupported;
  const auto slice = GetControlStorage(control);
  const std::optional<Bytes> stored = slice ? ReadStoredSlice(*slice) : std::nullopt;
  if (!stored) return Status::Success;

  Bytes working(slice->width);
  const bool known = !IsError(ReadCacheBytes(gWorkingValues, slice->variable, slice->offset, working));
  if (!known || working != *stored)
    return WriteCacheBytes(gWorkingValues, slice->variable, slice->offset, *stored);
  if (control.flags.Has(ControlFlag::Callback)) CallFormCallBack(control, FormAction::Retrieve);
  return Status::Success;
}

}  // namespace foyer
