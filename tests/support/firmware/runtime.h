// The variable store, the real-time clock and resets.
#pragma once

#include <functional>
#include <map>

#include "platform/uefi/variable.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct Variable {
  uint32_t attributes;
  Bytes data;
  bool operator==(const Variable&) const = default;
};
using VariableStore = std::map<std::pair<Guid, std::u16string>, Variable>;

inline VariableStore gVariables;
// The names of the variables written or deleted, in order.
inline std::vector<std::u16string> gVariableWrites;
// When set, asked before each write: an error refuses it.
inline std::function<Status(std::u16string_view name)> gVariableWriteFilter;

// ResetSystem notes the reset and returns.
inline std::vector<efi::ResetType> gResets;

// The real-time clock starts at noon on 7 March 2019 and follows the simulated one.
void StartRuntimeServices();

}  // namespace fake
