#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/widgets/values/value_type.h"

namespace foyer {

// How many characters a text or password may have.
struct LengthRange {
  uint16_t minimum = 0;
  uint16_t maximum = 0;
};

// The limits of a number or of a date or time field. They are read at the width and with the sign of the
// widget's value type, so a question's raw limits can be stored as they are.
struct NumberRange {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  NumberDisplay display = NumberDisplay::Signed;
};

// The options of a one-of question, in display order.
struct OptionData {
  std::vector<std::u16string> entries;
  // Shown by a closed drop-down in place of the chosen entry.
  std::optional<std::u16string> replacement;
};

// What a widget needs to know besides its bound value.
using ValueDetails = std::variant<std::monostate, LengthRange, NumberRange, OptionData>;

}  // namespace foyer
