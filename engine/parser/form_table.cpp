#include "engine/parser/form_table.h"

namespace foyer {
namespace {

using efi::IfrOp;

constexpr size_t kFirstForm = 0;

}  // namespace

PageIdRecord ReadFormSetClass(const ifr::Opcode& form_set) {
  PageIdRecord identity{form_set.As<efi::IfrFormSet>().guid};
  for (const ifr::Opcode& child : form_set.Children()) {
    if (!child.Is(IfrOp::Guid)) continue;
    const auto extension = child.As<efi::IfrGuidExtension>();
    if (extension.extension == efi::kIfrExtendClass) identity.form_class = extension.value;
    if (extension.extension == efi::kIfrExtendSubclass) identity.subclass = extension.value;
  }
  return identity;
}

bool IsForm(const ifr::Opcode& opcode) { return opcode.Is(IfrOp::Form) || opcode.Is(IfrOp::FormMap); }

std::vector<ifr::Opcode> ListForms(const ifr::Opcode& form_set) {
  std::vector<ifr::Opcode> forms;
  for (ifr::Opcode opcode = form_set.Next(); form_set.Encloses(opcode);) {
    if (IsForm(opcode)) forms.push_back(opcode);
    opcode = IsForm(opcode) ? opcode.AfterScope() : opcode.Next();
  }
  return forms;
}

FormTable::FormTable(const ifr::Opcode& form_set)
    : forms_(ListForms(form_set)), parents_(forms_.size(), kFirstForm) {
  for (size_t position = 0; position < size(); ++position) {
    positions_.emplace(efi::FormId{forms_[position].As<efi::IfrForm>().form_id}, position);
  }
  for (size_t position = 0; position < size(); ++position) AdoptLinkTargets(position);
  for (size_t position = 0; position < size(); ++position) {
    if (!ReachesFirstForm(position)) parents_[position] = kFirstForm;
  }
}

std::optional<size_t> FormTable::Find(efi::FormId id) const {
  const auto found = positions_.find(id);
  return found == positions_.end() ? std::nullopt : std::optional(found->second);
}

void FormTable::AdoptLinkTargets(size_t position) {
  for (const ifr::Opcode& opcode : forms_[position].Descendants()) {
    if (!opcode.Is(IfrOp::Ref)) continue;
    const auto target = Find(opcode.As<efi::IfrRef>().form_id);
    if (target && target != kFirstForm && target != position) parents_[*target] = position;
  }
}

bool FormTable::ReachesFirstForm(size_t position) const {
  for (size_t steps = 0; position != kFirstForm && steps < size(); ++steps) position = parents_[position];
  return position == kFirstForm;
}

}  // namespace foyer
