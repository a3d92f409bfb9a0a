// The texts of the lines that list changed settings, in the save review and in the profiles' setting lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/model/records.h"
#include "toolkit/widgets/values/value_type.h"

namespace foyer {

// A one-of, check-box, numeric or string question that shows, or shows grayed out, and is not a replicated
// row that repeats another question's setting.
bool IsListedSetting(const ControlRecord& control);

// The question's prompt without blanks at either end.
std::u16string SettingPrompt(const ControlRecord& control);

// Moves the text left past its leading blanks, within its first `length` characters, and ends it there with a
// NUL; returns `length`.
size_t TrimLeadingSpaces(std::u16string& text, size_t length);

// The index of the first option whose value is the control's working value; 0 when none is, or the value
// cannot be read.
uint64_t FindCurrentOptionIndex(const ControlRecord& control, std::span<const uint64_t> option_values);

// The value of a number `width` bytes wide, as it is shown: lower-case hexadecimal without a prefix, or
// decimal, signed or not.
std::u16string NumberToText(NumberDisplay display, size_t width, uint64_t value);

}  // namespace foyer
