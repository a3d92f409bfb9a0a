// What the Secure Boot page says about the six key databases.
#pragma once

#include <array>

#include "platform/protocols/board_forms.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The vendor GUID of the image-security databases (db, dbx, ...).
inline constexpr Guid kImageSecurityGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

enum class KeyStatus : uint8_t {
  Absent = 0,
  Custom = 1,
  Default = 2,
  Mixed = 3,  // The default and further lists.
  Known = 4,  // Holds one of the keys that the build names, whose secret is public.
};

// For dbx, dbt, dbr, db, KEK and PK.
using KeyStatuses = std::array<KeyStatus, 6>;
inline constexpr VariableName kKeyStatusVariable{u"SecureVarPresent", kMainFormSetGuid};

// Stores and publishes the statuses. SecurityViolation, with nothing changed, when a database is malformed.
Status CheckSecureBootKeys();

// Copies the statuses and the Secure Boot mode variables into the working values. The result says whether the
// board keeps `VendorKeysNv`.
Status PublishSecureBootState();

}  // namespace foyer
