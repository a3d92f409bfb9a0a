#pragma once

#include "platform/protocols/key_code_input.h"
#include "platform/uefi/result.h"

namespace foyer {

// Waits up to 50 ms for a key, and drops the keys queued behind it. NotReady when none came; Unsupported when
// the console has no key-code input.
Result<KeyRecord> ReadKeyWithTimeout();

}  // namespace foyer
