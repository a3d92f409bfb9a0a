#include "engine/parser/question_defaults.h"

#include "engine/ifr/accessors.h"

namespace foyer {
namespace {

using efi::IfrOp;
using efi::IfrType;

constexpr uint16_t kStandardDefaultId = 0;
constexpr uint16_t kManufacturingDefaultId = 0x20;
constexpr size_t kMaxDefaults = UINT8_MAX;

constexpr unsigned kRefreshPerSecond = 5;
constexpr uint8_t kActionRefresh = 1;

// The width that the question gives itself; for the others, a default value decides.
uint16_t OwnWidth(const ifr::Opcode& question) {
  switch (question.op()) {
    case IfrOp::OneOf:
    case IfrOp::Numeric:
    case IfrOp::Checkbox:
      return static_cast<uint16_t>(IfrGetStorageWidth(question));
    case IfrOp::OrderedList:
      return question.As<efi::IfrOrderedList>().max_containers;
    default:
      return 0;
  }
}

// The constant that makes up the whole VALUE expression of a DEFAULT, or null.
ifr::Opcode FindConstantValue(const ifr::Opcode& default_opcode) {
  const ifr::Opcode value = default_opcode.Next();
  if (!default_opcode.Encloses(value) || !value.Is(IfrOp::Value)) return {};
  const ifr::Opcode constant = value.Next();
  const bool is_literal = constant.op() >= IfrOp::Uint8 && constant.op() <= IfrOp::Uint64;
  return is_literal && constant.Next().Is(IfrOp::End) ? constant : ifr::Opcode();
}

// The value that an option or a DEFAULT holds from `at` on; empty when it has none.
Bytes CopyIfrValueByType(const ifr::Opcode& opcode, size_t at, IfrType type) {
  if (type == IfrType::Other) {
    const ifr::Opcode constant = FindConstantValue(opcode);
    return constant ? ToBytes(constant.bytes().subspan(sizeof(efi::IfrHeader))) : Bytes();
  }
  // A string's default is a string id, which must not be taken for the first letter of the text.
  if (type == IfrType::String || at > opcode.length()) return {};
  Bytes value = ToBytes(opcode.bytes().subspan(at));
  if (type != IfrType::Buffer) value.resize(IfrTypeWidth(type));
  return value;
}

void ReadOption(ControlRecord& control, const ifr::Opcode& opcode) {
  const auto option = opcode.As<efi::IfrOption>();
  if (option.flags & efi::kIfrOptionDefault) {
    control.standard_default = CopyIfrValueByType(opcode, sizeof(option), option.type);
  }
  if (option.flags & efi::kIfrOptionDefaultMfg) {
    control.manufacturing_default = CopyIfrValueByType(opcode, sizeof(option), option.type);
  }
}

void ReadDefault(ControlRecord& control, const ifr::Opcode& opcode) {
  const auto header = opcode.As<efi::IfrDefault>();
  const bool nested = opcode.has_scope() && header.type > IfrType::Buffer;
  const Bytes value = nested ? Bytes() : CopyIfrValueByType(opcode, sizeof(header), header.type);
  if (nested || (value.empty() && header.type == IfrType::Other)) {
    control.flags.Set(ControlFlag::EvaluatedDefault);
  } else if (header.default_id == kStandardDefaultId) {
    control.standard_default = value;
  } else if (header.default_id == kManufacturingDefaultId) {
    control.manufacturing_default = value;
  }
  // The containers of an ordered list may be wider than a byte, and half a list is no order.
  if (OwnWidth(control.opcode) == 0 || control.opcode.Is(IfrOp::OrderedList)) {
    control.width = std::max(control.width, static_cast<uint16_t>(value.size()));
  }
  if (control.defaults.size() < kMaxDefaults) control.defaults.push_back({header.default_id, value});
}

void ReadQuestionHeader(ControlRecord& control) {
  const ifr::Opcode& opcode = control.opcode;
  const auto header = opcode.As<efi::IfrTypedQuestion>();
  control.flags.Set(ControlFlag::ReadOnly, header.question.question_flags & efi::kIfrFlagReadOnly);
  control.flags.Set(ControlFlag::Callback, header.question.question_flags & efi::kIfrFlagCallback);
  control.flags.Set(ControlFlag::ResetRequired, header.question.question_flags & efi::kIfrFlagResetRequired);
  control.width = OwnWidth(opcode);

  if (opcode.Is(IfrOp::Checkbox)) {
    control.standard_default = {(header.type_flags & efi::kIfrCheckboxDefault) != 0};
    control.manufacturing_default = {(header.type_flags & efi::kIfrCheckboxDefaultMfg) != 0};
  }
  if (IfrGetClockStorage(opcode) == ClockStorage::RealTimeClock) control.refresh = kRefreshPerSecond;
  if (opcode.Is(IfrOp::Action) &&
      GetSuppressIfCompareValue(control.condition, opcode) == kRefreshingActionValue) {
    control.refresh = kActionRefresh;
  }
}

void ReadScopeOpcode(ControlRecord& control, const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::OneOfOption:
      ReadOption(control, opcode);
      break;
    case IfrOp::Default:
      ReadDefault(control, opcode);
      break;
    case IfrOp::Locked:
      control.flags.Set(ControlFlag::ReadOnly);
      break;
    case IfrOp::RefreshId:
      control.flags.Set(ControlFlag::RefreshGroup);
      break;
    case IfrOp::VarStoreDevice:
      control.device_path = opcode.As<efi::IfrWithWord>().operand;
      break;
    case IfrOp::Refresh: {
      const unsigned seconds = opcode.As<efi::IfrWithByte>().operand;
      control.refresh = static_cast<uint8_t>(std::min<unsigned>(seconds * kRefreshPerSecond, UINT8_MAX));
      break;
    }
    default:
      break;
  }
}

}  // namespace

void ReadQuestionDefaults(ControlRecord& control) {
  if (IfrIsQuestion(control.opcode)) ReadQuestionHeader(control);
  // What lies in a subtitle's scope are statements of their own.
  if (control.opcode.Is(IfrOp::Subtitle)) return;
  for (const ifr::Opcode& opcode : control.opcode.Descendants()) ReadScopeOpcode(control, opcode);

  control.standard_default.resize(control.width);
  control.manufacturing_default.resize(control.width);
  for (DefaultValue& entry : control.defaults) entry.value.resize(control.width);
}

}  // namespace foyer
