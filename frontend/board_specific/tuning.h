// The tuning mode of the summary page, which moves together with two of the overclocking settings, and the
// page-animation switch. `Oc` in a name stands for those overclocking settings, the board's variable
// VARSTORE_OCMR_SETTINGS_NAME (kOcSettingsVariable).
#pragma once

#include <cstdint>
#include <optional>

namespace foyer {

enum class TuningMode : uint8_t { PowerSaving = 0, Normal = 1, Optimal = 2, Customized = 3 };
inline constexpr uint8_t kTuningModeCount = 4;

struct TuningModeState {
  uint8_t mode;
  uint8_t count;
};
// From the working "Setup"; none without it.
std::optional<TuningModeState> GetTuningMode();
// A new mode is stored, carried into the overclocking settings and asks for a reset.
void SetTuningMode(uint8_t mode);
void ApplyTuningModeToOc();
// Takes the present overclocking settings as those that the mode stands for.
void RememberOcSettings();
// Makes the mode Customized once the overclocking settings differ from those remembered.
void SyncTuningModeFromOc();
// The pages slide in while this is so.
bool IsSetupByte450Zero();

// Forgets the remembered settings, as at the start of a boot.
void ForgetOcSettings();

}  // namespace foyer
