// The engine's working values of the board's variables, which the board pages read and change in place.
#pragma once

#include <span>

#include "platform/base/bytes.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The working bytes themselves: what is written into them, a save stores. Empty when setup has no such
// variable or its cache interface is not there.
std::span<uint8_t> FindWorkingBytes(const VariableName& variable);

// The byte at `offset`, or null when the variable is missing or too short.
uint8_t* FindWorkingByte(const VariableName& variable, size_t offset);

}  // namespace foyer
