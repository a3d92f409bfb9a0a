// The forms of one form set, and which hangs under which.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/model/records.h"

namespace foyer {

// The form set's GUID, and the class and subclass of its extension opcodes (0 when absent).
PageIdRecord ReadFormSetClass(const ifr::Opcode& form_set);

bool IsForm(const ifr::Opcode& opcode);

// The FORM and FORM_MAP opcodes, in order.
std::vector<ifr::Opcode> ListForms(const ifr::Opcode& form_set);

// Forms are named by their position in the form set. A form's parent is the last other form that links to it,
// or else the first form, which has none. The parents never go round in a circle.
class FormTable {
 public:
  explicit FormTable(const ifr::Opcode& form_set);

  size_t size() const { return forms_.size(); }
  const ifr::Opcode& form(size_t position) const { return forms_[position]; }
  // Not for the first form.
  size_t parent(size_t position) const { return parents_[position]; }
  std::optional<size_t> Find(efi::FormId id) const;

 private:
  void AdoptLinkTargets(size_t position);
  bool ReachesFirstForm(size_t position) const;

  std::vector<ifr::Opcode> forms_;
  std::vector<size_t> parents_;
  std::map<efi::FormId, size_t> positions_;
};

}  // namespace foyer
