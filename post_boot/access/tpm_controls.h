#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

// Bits 0 to 4: the active PCR banks shown in setup.
inline constexpr VariableName kPcrBitmapVariable{u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid};

// Copies what the board's TPM driver found into the working `Setup`, where loading defaults has overwritten
// it. Without such a driver the values stay.
void UpdateTpmSetupControls();

}  // namespace foyer
