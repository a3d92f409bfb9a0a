#pragma once

namespace foyer {

// Copies what the board's TPM driver found into the working `Setup`, where loading defaults has overwritten
// it. Without such a driver the values stay.
void UpdateTpmSetupControls();

}  // namespace foyer
