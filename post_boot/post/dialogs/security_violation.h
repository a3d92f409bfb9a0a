#pragma once

#include "platform/uefi/status.h"

namespace foyer {

// Tells the user that Secure Boot refused a legacy boot, if that is what the status says.
void ShowSecurityViolationMessage(Status status);

// The same for the status of loading an image.
void ShowBootSecurityViolation(Status status);

}  // namespace foyer
