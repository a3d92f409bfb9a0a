// NVRAM variables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/result.h"
#include "platform/uefi/runtime_services.h"

namespace foyer {

// Names a variable; the name is borrowed.
struct VariableName {
  const char16_t* name;
  Guid guid;
};

// The usual sets of attributes.
inline constexpr efi::VariableAttributes kVolatileBootOnly = efi::VariableAttribute::BootServiceAccess;
inline constexpr efi::VariableAttributes kVolatileRuntime =
    kVolatileBootOnly | efi::VariableAttribute::RuntimeAccess;
inline constexpr efi::VariableAttributes kStoredBootOnly =
    kVolatileBootOnly | efi::VariableAttribute::NonVolatile;
inline constexpr efi::VariableAttributes kStoredRuntime =
    kVolatileRuntime | efi::VariableAttribute::NonVolatile;

Result<Bytes> ReadVariable(const VariableName& variable, efi::VariableAttributes* attributes = nullptr);
// Empty data deletes the variable.
Status WriteVariable(const VariableName& variable, efi::VariableAttributes attributes, ByteSpan data);
Status DeleteVariable(const VariableName& variable);

// Fills `value` from a variable of exactly its size; another size gives BadBufferSize and leaves it alone.
Status ReadVariableExactly(const VariableName& variable, MutableByteSpan value);

template <PlainData T>
Result<T> ReadVariableAs(const VariableName& variable) {
  T value{};
  if (const Status status = ReadVariableExactly(variable, MutableBytesOf(value)); IsError(status))
    return status;
  return value;
}

// One byte of a variable; none when the variable is missing or too short.
std::optional<uint8_t> ReadVariableByte(const VariableName& variable, size_t offset);

// The names of all variables of one vendor, in the store's order.
std::vector<std::u16string> ListVariables(const Guid& guid);

}  // namespace foyer
