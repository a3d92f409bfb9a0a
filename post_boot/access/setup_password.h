// The two setup passwords, and the access level that they grant for the rest of the boot.
#pragma once

#include "engine/state.h"
#include "platform/base/bytes.h"
#include "platform/base/flags.h"
#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr VariableName kSystemAccessVariable{u"SystemAccess",
                                                    "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid};
inline constexpr VariableName kForceUserCheckVariable{u"CheckUserPSW",
                                                      "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};

// Other drivers can follow a check through these.
inline constexpr Guid kCheckStartedGuid = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr Guid kFullAccessGuid = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
inline constexpr Guid kUserAccessGuid = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr Guid kCheckFailedGuid = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
inline constexpr Guid kCheckEndedGuid = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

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
