// Fields of the forms, for the board's other drivers.
#pragma once

#include "board/forms/stores.h"
#include "platform/base/byte_reader.h"

namespace board {

// The saved value of a field; 0 when its store is missing or too short.
inline uint64_t ReadStoredField(const StoreField& field) {
  const Bytes store = ReadVariable(field.variable).value_or({});
  return ByteReader(store).Seek(field.offset).Unsigned(field.size);
}

}  // namespace board
