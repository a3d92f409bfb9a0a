// The variable stores of the form set being parsed, as entries of the variable list.
#pragma once

#include <map>

#include "engine/parser/form_set_parser.h"

namespace foyer {

// Whether the opcode is a question that names a place in a store.
bool NamesStorage(const ifr::Opcode& opcode);

class VarStoreMap {
 public:
  // Finds or adds a variable for each store that the form set declares.
  explicit VarStoreMap(const FormSetSource& source);

  // kNoVariable for a question that has no value or names an unknown store. Each element of a name/value
  // store gets a variable of its own, and so does each question with a value that names no store.
  VariableIndex VariableOf(const ifr::Opcode& question);

 private:
  void AddImplicitStore();
  void AddVarStore(const VariableRecord& declared);
  VariableIndex FindNameValueVariable(VariableIndex store, const ifr::Opcode& question);
  VariableIndex FindQuestionValueVariable(const ifr::Opcode& question);
  VariableIndex AppendVariableRecord(const VariableRecord& record);

  const FormSetSource& source_;
  std::map<uint32_t, VariableIndex> variables_;
  bool implicit_store_exists_ = false;  // Whether store 0 is a "Setup" variable that somebody keeps.
};

}  // namespace foyer
