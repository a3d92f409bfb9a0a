#include "engine/parser/statements.h"

#include "engine/ifr/accessors.h"
#include "engine/parser/question_defaults.h"

namespace foyer {
namespace {

using efi::IfrOp;

ControlType GetCheckboxType(const ifr::Opcode& checkbox) {
  for (const ifr::Opcode& opcode : checkbox.Descendants()) {
    if (opcode.Is(IfrOp::Guid) && Guid{opcode.As<efi::IfrGuid>().guid} == kTaggedCheckboxGuid) {
      return ControlType::TaggedCheckbox;
    }
  }
  return ControlType::Checkbox;
}

bool HasMappedValue(const ifr::Opcode& question) {
  return question.FindDescendant(IfrOp::Map) || question.FindDescendant(IfrOp::Read) ||
         question.FindDescendant(IfrOp::Write);
}

// A subtitle may hold the statements that it heads; every other scope belongs to its statement.
bool OwnsItsScope(const ifr::Opcode& statement) {
  return !statement.Is(IfrOp::Subtitle) || statement.ScopeOpcodeCount() <= 1;
}

class FormWalk {
 public:
  FormWalk(PageHeader& page, VarStoreMap& stores) : page_(page), stores_(stores) {}

  std::vector<ControlRecord> Run(const ifr::Opcode& form) {
    for (ifr::Opcode opcode = form.Next(); form.Encloses(opcode);) opcode = Visit(opcode);
    return std::move(controls_);
  }

 private:
  // Returns the opcode to go on with.
  ifr::Opcode Visit(const ifr::Opcode& opcode) {
    if (!ControlTypeOf(opcode)) return opcode.Next();
    if (IfrIsCheck(opcode)) {
      AddCheck(opcode);
      return opcode.Next();
    }
    if (opcode.Is(IfrOp::Locked)) locked_ = true;
    if (opcode.Is(IfrOp::ModalTag)) page_.flags.Set(PageFlag::Modal);
    AddStatement(opcode);
    if (!OwnsItsScope(opcode)) return opcode.Next();

    AddChecksOf(opcode);
    if (opcode.has_scope()) {
      key_ = static_cast<uint16_t>(key_ + opcode.ScopeOpcodeCount());
      second_key_ = 0;
    }
    return opcode.AfterScope();
  }

  ControlRecord& AddControl(const ifr::Opcode& source, const ifr::Opcode& condition) {
    ControlRecord& control = controls_.emplace_back();
    control.type = ControlTypeOf(source).value_or(ControlType::None);
    control.flags = ControlFlag::Parsed;
    control.condition = condition;
    control.condition_offset = condition.offset();
    return control;
  }

  void AddStatement(const ifr::Opcode& opcode) {
    const bool is_rule = opcode.Is(IfrOp::Rule);
    ControlRecord& control = AddControl(opcode, is_rule ? opcode.Next() : IfrFindOutermostCondition(opcode));
    control.opcode = opcode;
    control.opcode_offset = opcode.offset();
    // Statements without a scope do not advance the key, so the second key tells them apart.
    control.key = key_;
    control.second_key = second_key_++;

    if (is_rule) control.question_id = opcode.As<efi::IfrWithByte>().operand;
    if (IfrIsQuestion(opcode)) control.question_id = opcode.As<efi::IfrQuestion>().question_id;
    if (IfrIsQuestion(opcode) || opcode.Is(IfrOp::Text) || opcode.Is(IfrOp::Subtitle)) {
      control.prompt = opcode.As<efi::IfrStatement>().prompt;
    }
    if (opcode.Is(IfrOp::Ref)) control.focus_question = opcode.As<efi::IfrRef>().question_id;
    control.help = IfrGetHelpToken(opcode);
    control.variable = stores_.VariableOf(opcode);

    ReadQuestionDefaults(control);
    if (locked_) control.flags.Set(ControlFlag::ReadOnly);
    if (page_.flags.Has(PageFlag::FormMap) && IfrIsQuestion(opcode) && HasMappedValue(opcode)) {
      control.flags.Set(ControlFlag::MappedValue);
    }
  }

  void AddCheck(const ifr::Opcode& check) { AddControl(check, check); }

  // The checks follow their question, listed once for each kind of check that it has.
  void AddChecksOf(const ifr::Opcode& question) {
    for (const IfrOp kind : {IfrOp::InconsistentIf, IfrOp::NoSubmitIf}) {
      if (!question.FindDescendant(kind)) continue;
      for (const ifr::Opcode& opcode : question.Descendants()) {
        if (IfrIsCheck(opcode)) AddCheck(opcode);
      }
    }
  }

  PageHeader& page_;
  VarStoreMap& stores_;
  std::vector<ControlRecord> controls_;
  bool locked_ = false;
  uint16_t key_ = 0;  // The opcodes passed over in the scopes of earlier statements.
  uint16_t second_key_ = 0;
};

}  // namespace

std::optional<ControlType> ControlTypeOf(const ifr::Opcode& opcode) {
  switch (opcode.op()) {
    case IfrOp::Ref:
      return ControlType::Ref;
    case IfrOp::Text:
      return ControlType::Text;
    case IfrOp::Date:
      return ControlType::Date;
    case IfrOp::Time:
      return ControlType::Time;
    case IfrOp::OneOf:
      return ControlType::OneOf;
    case IfrOp::Subtitle:
      return ControlType::Subtitle;
    case IfrOp::InconsistentIf:
      return ControlType::InconsistentIf;
    case IfrOp::Checkbox:
      return GetCheckboxType(opcode);
    case IfrOp::Numeric:
      return ControlType::Numeric;
    case IfrOp::Password:
      return ControlType::Password;
    case IfrOp::OrderedList:
      return ControlType::OrderedList;
    case IfrOp::String:
      return ControlType::String;
    case IfrOp::NoSubmitIf:
      return ControlType::NoSubmitIf;
    case IfrOp::Action:
      return ControlType::Action;
    case IfrOp::ResetButton:
      return ControlType::ResetButton;
    case IfrOp::Rule:
      return ControlType::Rule;
    case IfrOp::Locked:
    case IfrOp::ModalTag:
      return ControlType::None;
    default:
      return std::nullopt;
  }
}

std::vector<ControlRecord> ParseFormStatements(const ifr::Opcode& form, PageHeader& page,
                                               VarStoreMap& stores) {
  return FormWalk(page, stores).Run(form);
}

}  // namespace foyer
