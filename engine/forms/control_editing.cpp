#include "engine/forms/control_editing.h"

#include "engine/forms/conditions.h"
#include "engine/ifr/accessors.h"
#include "platform/base/byte_writer.h"

namespace foyer {
namespace {

using efi::IfrOp;

constexpr efi::IfrHeader kEnd{IfrOp::End, sizeof(efi::IfrHeader)};

// Makes the control's code a package of its own: its conditions with their expressions, and within them the
// statement. The record's offsets go on naming the statement that it came from.
void Detach(ControlRecord& control, ByteSpan statement) {
  ByteWriter code;
  size_t conditions = 0;
  IfrVisitConditions(control.condition, control.opcode, [&](const ifr::Opcode& condition) {
    code.Bytes(condition.bytes());
    for (const ifr::Opcode& operation : condition.Children()) {
      if (!IfrIsExpression(operation)) break;
      code.Bytes(operation.BytesWithScope());
    }
    ++conditions;
    return true;
  });
  const size_t statement_offset = ifr::kPackageHeaderSize + code.size();
  code.Bytes(statement);
  for (size_t i = 0; i < conditions; ++i) code.Write(kEnd);

  const ifr::Opcode first = ifr::Opcode::FromCode(code.span());
  if (!first) return;
  control.condition = conditions > 0 ? first : ifr::Opcode();
  control.opcode = first.AtOffset(statement_offset);
}

void Detach(ControlRecord& control) { Detach(control, control.opcode.BytesWithScope()); }

// `target` is an opcode of the control's own package.
void PatchField(ControlRecord& control, const ifr::Opcode& target, size_t at, uint16_t value) {
  if (at + sizeof(value) > target.length()) return;
  ByteWriter package;
  package.Bytes(target.package_bytes()).Patch(target.offset() + at, value);
  const ifr::Opcode first = ifr::Opcode::Parse(package.Take());
  control.condition = first.AtOffset(control.condition.offset());
  control.opcode = first.AtOffset(control.opcode.offset());
}

void SetStatementField(ControlRecord& control, size_t at, uint16_t value) {
  if (!control.opcode) return;
  Detach(control);
  PatchField(control, control.opcode, at, value);
}

}  // namespace

void SetControlOptions(ControlRecord& control, std::span<const OptionSpec> options) {
  if (!control.opcode) return;
  ByteWriter statement;
  statement.Bytes(control.opcode.bytes());
  statement.Patch(
      0, efi::IfrHeader{control.opcode.op(), static_cast<uint8_t>(statement.size() | efi::kIfrScopeBit)});
  for (const ifr::Opcode& child : control.opcode.Children()) {
    const bool holds_option = child.Is(IfrOp::OneOfOption) || child.FindDescendant(IfrOp::OneOfOption);
    if (!holds_option) statement.Bytes(child.BytesWithScope());
  }
  constexpr efi::IfrHeader kOptionHeader{IfrOp::OneOfOption,
                                         sizeof(efi::IfrOption) + sizeof(OptionSpec::value)};
  for (const OptionSpec& option : options) {
    statement.Write(efi::IfrOption{kOptionHeader, option.token, option.flags, efi::IfrType::U16})
        .U16(option.value);
  }
  Detach(control, statement.Write(kEnd).span());
}

void SetControlPrompt(ControlRecord& control, StringId prompt) {
  SetStatementField(control, offsetof(efi::IfrStatement, prompt), prompt);
  if (control.opcode) control.prompt = prompt;
}

void SetControlHelp(ControlRecord& control, StringId help) {
  SetStatementField(control, offsetof(efi::IfrStatement, help), help);
  if (control.opcode) control.help = help;
}

void SetControlVarOffset(ControlRecord& control, uint16_t offset) {
  if (IfrIsQuestion(control.opcode))
    SetStatementField(control, offsetof(efi::IfrQuestion, varstore_info), offset);
}

void SetConditionCompareValue(ControlRecord& control, uint16_t value) {
  if (!control.opcode) return;
  Detach(control);
  if (const auto special = FindConditionQuestionOpcode(control)) {
    PatchField(control, special->comparison, IfrComparedValueOffset(special->comparison), value);
  }
}

}  // namespace foyer
