// Rewriting one control's opcodes, for the rows that are made at run time. A replica is a plain copy of its
// template's record. Each function gives the control private code (its conditions, itself and its scope), so
// that the form set, the template and the other replicas stay as they are. A control without an opcode is
// left alone.
#pragma once

#include <span>

#include "engine/model/records.h"

namespace foyer {

struct OptionSpec {
  StringId token = 0;
  uint16_t value = 0;
  uint8_t flags = 0;  // efi::kIfrOptionDefault and its like.
};

// Replaces the options in the question's scope.
void SetControlOptions(ControlRecord& control, std::span<const OptionSpec> options);

// Both in the opcode and in the record.
void SetControlPrompt(ControlRecord& control, StringId prompt);
void SetControlHelp(ControlRecord& control, StringId help);

void SetControlVarOffset(ControlRecord& control, uint16_t offset);

// Changes what GetConditionCompareValue answers; a control without a special condition is left alone.
void SetConditionCompareValue(ControlRecord& control, uint16_t value);

}  // namespace foyer
