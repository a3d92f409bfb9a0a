// The stores that the forms driver keeps. The form compiler defines the tables, and names the fields in
// "forms/names.h".
#pragma once

#include "platform/uefi/variable.h"

namespace board {

using namespace foyer;

struct Store {
  VariableName variable;
  efi::VariableAttributes attributes;
  ByteSpan defaults;
};

struct StoreField {
  VariableName variable;
  size_t offset;
  size_t size;
};

extern const std::span<const Store> kStores;

// The contents of "StdDefaults" and "MfgDefaults".
extern const ByteSpan kStandardDefaults;
extern const ByteSpan kFactoryDefaults;

}  // namespace board
