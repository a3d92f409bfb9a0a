// Where a control keeps its value, and which values it offers.
#pragma once

#include <optional>
#include <vector>

#include "engine/model/records.h"
#include "platform/uefi/status.h"

namespace foyer {

// Some bytes of a variable.
struct QuestionSlice {
  VariableIndex variable = kNoVariable;
  size_t offset = 0;
  size_t width = 0;
};

// The bytes that hold the control's value; for an ordered list, all its containers. None for a control
// without storage: a statement, an action, a link, a date or time kept in the clock, a question with an
// unknown store.
std::optional<QuestionSlice> GetControlStorage(const ControlRecord& control);

// The question's offset in its variable. An element of a name/value store is a variable of its own, so it has
// 0.
uint16_t GetControlVarOffset(const ControlRecord& control);

struct ControlOption {
  StringId text = 0;
  uint64_t value = 0;

  bool operator==(const ControlOption&) const = default;
};

struct ControlOptions {
  HiiHandle hii_handle = nullptr;  // The package list that holds the options' texts.
  std::vector<ControlOption> options;
  // Whether any option has a condition: without one, the list is the form's alone and no value changes it.
  bool conditional = false;
};

// "Disabled" and "Enabled" for a check box; for any other question its options that are not suppressed at
// present.
ControlOptions GetControlOptions(const ControlRecord& control);

// Whether the control is kept in one of the engine's two password variables.
bool IsPasswordVariableControl(const ControlRecord& control);

// Reads the control's bytes from storage into the working values, without counting as a change. When they are
// the same, a callback question's driver is asked for the value instead. Unsupported for a control that has
// no value.
Status RefreshControlValue(const ControlRecord& control);

}  // namespace foyer
