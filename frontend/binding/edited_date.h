// The fields of the date and time that the date popup edits (gEditedDate), as their elements report them.
#pragma once

#include <cstdint>

#include "frontend/nodes/gui_node.h"

namespace foyer {

// What the date popup lets a year be, and where a typed year is brought back to.
inline constexpr uint16_t kEditedYearMinimum = 1970;
inline constexpr uint16_t kEditedYearMaximum = 2999;
inline constexpr uint16_t kTypedYearMinimum = 1998;
inline constexpr uint16_t kTypedYearMaximum = 2097;

// Stores a field of the edited date by the field's kind; the fields below the year are bytes, and a kind
// that is no date field stands for the seconds.
void SetEditedDateField(ElementKind field, uint16_t value);
// Brings a field of the edited date within its range, by the field's kind.
void CorrectEditedDate(ElementKind field);

}  // namespace foyer
