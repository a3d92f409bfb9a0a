#pragma once

#include "engine/model/variable_index.h"
#include "platform/base/scope.h"
#include "platform/uefi/types.h"

namespace foyer {

// Whose driver the engine is calling, and about which variable. BrowserCallback goes by it when the driver
// names no variable, or one that two form sets declare.
struct CallbackContext {
  HiiHandle hii_handle = nullptr;
  VariableIndex variable = kNoVariable;
};

inline CallbackContext gCallbackContext;

// Makes a context current for a scope. Scopes nest.
class [[nodiscard]] ScopedCallbackContext {
 public:
  ScopedCallbackContext(HiiHandle handle, VariableIndex variable)
      : scope_(gCallbackContext, {handle, variable}) {}

 private:
  ScopedValue<CallbackContext> scope_;
};

}  // namespace foyer
