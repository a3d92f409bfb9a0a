// The two setup passwords, and the access level that they grant for the rest of the boot.
#pragma once

#include "engine/state.h"
#include "platform/base/bytes.h"
#include "platform/base/flags.h"

namespace foyer {

enum class InstalledPassword : uint8_t { User = 1, Administrator = 2 };

// A password variable of the wrong size holds none.
Flags<InstalledPassword> GetInstalledPasswords();

// The working value when it has the right size, else the stored one. Empty when there is neither.
Bytes ReadPasswordVariable();

// Asks on the text screen until a password is right or `tries` is used up; the level that it granted, if any.
AccessLevel CheckSetupPassword(size_t& tries);

// Also tells other drivers, through `SystemAccess`.
void SetSystemAccessLevel(AccessLevel level);

// These ask unless a level is set or their password is not, and halt the machine after three wrong entries.
// The first is for the POST screen and returns 0; the second is for the entry into setup.
uint8_t CheckUserPasswordAtPost();
void CheckAdminPasswordAtPost();

// `CheckUserPasswordAtPost`, unless the board's policy leaves it out.
uint8_t CheckUserPasswordHook();

}  // namespace foyer
