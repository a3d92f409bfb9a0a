#pragma once

#include "engine/model/records.h"

namespace foyer {

// Fills in what a statement's own fields and its scope say: flags, refresh value, width and default values.
// The control has its opcode and condition already.
void ReadQuestionDefaults(ControlRecord& control);

}  // namespace foyer
