// The user's own set of default values, kept as an image in one variable. The passwords are no part of it.
#pragma once

#include "platform/uefi/status.h"

namespace foyer {

// Stores the working values as the user defaults.
Status SaveUserDefaults();

// Copies the user defaults, as far as they are sound and fit today's variables, into the working values.
void RestoreUserDefaults();

}  // namespace foyer
