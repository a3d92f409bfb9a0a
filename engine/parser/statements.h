// From the opcodes of one form to its controls.
#pragma once

#include <optional>
#include <vector>

#include "engine/parser/var_stores.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The GUID opcode that marks the check box before it as a tagged one.
inline constexpr Guid kTaggedCheckboxGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

// The type of the control that an opcode makes, if it makes one.
std::optional<ControlType> ControlTypeOf(const ifr::Opcode& opcode);

// The controls of a form, still without handle, page and link targets. A modal form is flagged in `page`.
std::vector<ControlRecord> ParseFormStatements(const ifr::Opcode& form, PageHeader& page,
                                               VarStoreMap& stores);

}  // namespace foyer
