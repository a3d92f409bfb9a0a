#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/widgets/values/bound_value.h"
#include "toolkit/widgets/values/value_type.h"

namespace foyer {

// The text that shows `value`. Nothing if the type has no text form or the value is not of that type; an
// empty text for a number with an unknown display.
std::optional<std::u16string> ValueToText(const BoundValue& value, ValueType type,
                                          NumberDisplay display = NumberDisplay::Signed);

// The value that `text` stands for. Empty if the type cannot be typed in, or if a number has a wrong
// hexadecimal digit or does not fit the sign of its type and 64 bits. A decimal number may follow white space
// and one sign, and ends at the first other character; no digits at all read as 0.
BoundValue TextToValue(std::u16string_view text, ValueType type,
                       NumberDisplay display = NumberDisplay::Signed);

// `bits` cut to the width of a number type and widened to 64 bits again, with or without sign as the type
// says.
uint64_t ReadIntegerValue(uint64_t bits, ValueType type);

// How many characters the number takes in `display`, a minus sign included. The number 0 counts as none.
size_t CountValueDigits(uint64_t bits, ValueType type, NumberDisplay display);

}  // namespace foyer
