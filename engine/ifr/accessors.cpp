#include "engine/ifr/accessors.h"

namespace foyer {
namespace {

using efi::IfrOp;
using efi::IfrType;

enum class Limit { Minimum, Maximum, Step };

size_t NumericWidth(const ifr::Opcode& opcode) {
  return size_t{1} << (opcode.As<efi::IfrTypedQuestion>().type_flags & efi::kIfrNumericSizeMask);
}

uint64_t NumericLimit(const ifr::Opcode& opcode, Limit limit) {
  const size_t width = NumericWidth(opcode);
  return opcode.Number(sizeof(efi::IfrTypedQuestion) + static_cast<size_t>(limit) * width, width);
}

}  // namespace

bool IfrIsQuestion(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::OneOf:
    case IfrOp::Checkbox:
    case IfrOp::Numeric:
    case IfrOp::Password:
    case IfrOp::Action:
    case IfrOp::ResetButton:
    case IfrOp::Ref:
    case IfrOp::Date:
    case IfrOp::Time:
    case IfrOp::String:
    case IfrOp::OrderedList:
      return true;
    default:
      return false;
  }
}

bool IfrIsCondition(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::SuppressIf) || opcode.Is(IfrOp::GrayOutIf) || opcode.Is(IfrOp::DisableIf) ||
         IfrIsCheck(opcode);
}

bool IfrIsCheck(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::InconsistentIf) || opcode.Is(IfrOp::NoSubmitIf);
}

bool IfrIsExpression(const ifr::Opcode& opcode) {
  constexpr std::pair<IfrOp, IfrOp> kRanges[] = {
      {IfrOp::EqIdVal, IfrOp::Not},       {IfrOp::Equal, IfrOp::Span},   {IfrOp::ToLower, IfrOp::Map},
      {IfrOp::Version, IfrOp::Version},   {IfrOp::Match, IfrOp::Set},    {IfrOp::Catenate, IfrOp::Catenate},
      {IfrOp::Security, IfrOp::Security}, {IfrOp::Match2, IfrOp::Match2}};
  const IfrOp op = opcode.op();
  return std::ranges::any_of(kRanges, [op](auto range) { return range.first <= op && op <= range.second; });
}

uint16_t IfrGetPromptToken(const ifr::Opcode& opcode) {
  return IfrIsQuestion(opcode) ? opcode.As<efi::IfrStatement>().prompt : 0;
}

uint16_t IfrGetHelpToken(const ifr::Opcode& opcode) {
  return IfrIsQuestion(opcode) || opcode.Is(IfrOp::Text) ? opcode.As<efi::IfrStatement>().help : 0;
}

uint16_t IfrGetTitleToken(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::Form:
      return opcode.As<efi::IfrForm>().title;
    case IfrOp::Subtitle:
      return opcode.As<efi::IfrStatement>().prompt;
    case IfrOp::FormSet:
      return opcode.As<efi::IfrFormSet>().title;
    default:
      return 0;
  }
}

uint16_t IfrGetSecondTextToken(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::Text) ? opcode.As<efi::IfrText>().second_text : 0;
}

uint64_t IfrGetMinimum(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::Numeric:
      return NumericLimit(opcode, Limit::Minimum);
    case IfrOp::Password:
      return opcode.As<efi::IfrPassword>().min_size;
    case IfrOp::String:
      return opcode.As<efi::IfrString>().min_size;
    default:
      return 0;
  }
}

uint64_t IfrGetMaximum(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::Numeric:
      return NumericLimit(opcode, Limit::Maximum);
    case IfrOp::Password:
      return opcode.As<efi::IfrPassword>().max_size;
    case IfrOp::String:
      return opcode.As<efi::IfrString>().max_size;
    default:
      return 0;
  }
}

uint64_t IfrGetStep(const ifr::Opcode& opcode) {
  return opcode.Is(IfrOp::Numeric) ? NumericLimit(opcode, Limit::Step) : 0;
}

uint8_t IfrGetDisplayFormat(const ifr::Opcode& opcode) {
  if (!opcode.Is(IfrOp::Numeric) && !opcode.Is(IfrOp::OneOf)) return 0;
  return opcode.As<efi::IfrTypedQuestion>().type_flags & efi::kIfrDisplayMask;
}

size_t IfrGetStorageWidth(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::OneOf:
    case IfrOp::Numeric:
      return NumericWidth(opcode);
    case IfrOp::Checkbox:
      return IfrTypeWidth(IfrType::Boolean);
    case IfrOp::Password:
    case IfrOp::String:
      return sizeof(char16_t) * IfrGetMaximum(opcode);
    case IfrOp::Date:
      return IfrTypeWidth(IfrType::Date);
    case IfrOp::Time:
      return IfrTypeWidth(IfrType::Time);
    default:
      return 0;
  }
}

uint16_t IfrGetVarOffset(const ifr::Opcode& opcode) {
  return IfrIsQuestion(opcode) ? opcode.As<efi::IfrQuestion>().varstore_info : 0;
}

ClockStorage IfrGetClockStorage(const ifr::Opcode& opcode) {
  if (!opcode.Is(IfrOp::Date) && !opcode.Is(IfrOp::Time)) return ClockStorage::Variable;
  return static_cast<ClockStorage>(opcode.As<efi::IfrTypedQuestion>().type_flags & efi::kIfrClockStorageMask);
}

size_t IfrTypeWidth(IfrType type) {
  switch (type) {
    case IfrType::U8:
    case IfrType::Boolean:
      return 1;
    case IfrType::U16:
    case IfrType::String:
      return 2;
    case IfrType::Time:
      return 3;
    case IfrType::U32:
    case IfrType::Date:
      return 4;
    case IfrType::U64:
      return 8;
    case IfrType::Ref:
      return sizeof(efi::HiiRef);
    default:
      return 0;
  }
}

size_t IfrComparedValueOffset(const ifr::Opcode& comparison) {
  return comparison.Is(IfrOp::EqIdValList) ? sizeof(efi::IfrEqId) : offsetof(efi::IfrEqId, operand);
}

uint16_t GetSuppressIfCompareValue(const ifr::Opcode& suppress_if, const ifr::Opcode& inner) {
  if (!suppress_if.Is(IfrOp::SuppressIf) || !suppress_if.Encloses(inner)) return kNoSuppressIfValue;
  const ifr::Opcode test = suppress_if.FindDescendant(IfrOp::EqIdVal);
  return test ? test.As<efi::IfrEqId>().operand : kNoSuppressIfValue;
}

ifr::Opcode IfrFindOutermostCondition(const ifr::Opcode& opcode, const ifr::Opcode& within) {
  ifr::Opcode outermost;
  for (ifr::Opcode scope = opcode.Parent(); scope && scope != within; scope = scope.Parent()) {
    if (IfrIsCondition(scope)) outermost = scope;
  }
  return outermost;
}

}  // namespace foyer
