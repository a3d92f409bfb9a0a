#pragma once

#include "platform/protocols/key_code_input.h"

namespace foyer {

// Runs the front end's handler for a function key or Escape that was pressed without modifiers.
void DispatchSetupHotKey(const KeyRecord& key);

}  // namespace foyer
