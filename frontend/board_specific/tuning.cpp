#include "frontend/board_specific/tuning.h"

#include <array>

#include "engine/state.h"
#include "frontend/board_specific/working_variable.h"
#include "platform/protocols/board_variables.h"

namespace foyer {
namespace {

constexpr size_t kTuningModeOffset = setup_layout::kTuningMode.offset;
// The overclocking settings that a mode decides: power saving, and automatic tuning.
constexpr size_t kPowerSavingOffset = 13;
constexpr size_t kAutomaticTuningOffset = 8;

struct OcSettings {
  uint8_t power_saving;
  uint8_t automatic_tuning;
  bool operator==(const OcSettings&) const = default;
};
// By mode; Customized leaves them as they are.
constexpr std::array<OcSettings, 3> kModeSettings = {{{1, 0}, {0, 0}, {0, 1}}};

std::optional<OcSettings> remembered;

struct OcBytes {
  uint8_t* power_saving;
  uint8_t* automatic_tuning;
  OcSettings Get() const { return {*power_saving, *automatic_tuning}; }
};
std::optional<OcBytes> FindOcBytes() {
  uint8_t* power_saving = FindWorkingByte(kOcSettingsVariable, kPowerSavingOffset);
  uint8_t* automatic = FindWorkingByte(kOcSettingsVariable, kAutomaticTuningOffset);
  if (!power_saving || !automatic) return std::nullopt;
  return OcBytes{power_saving, automatic};
}

}  // namespace

std::optional<TuningModeState> GetTuningMode() {
  const uint8_t* mode = FindWorkingByte(kSetupVariable, kTuningModeOffset);
  if (!mode) return std::nullopt;
  return TuningModeState{*mode, kTuningModeCount};
}

void SetTuningMode(uint8_t mode) {
  uint8_t* stored = FindWorkingByte(kSetupVariable, kTuningModeOffset);
  if (!stored || *stored == mode || mode >= kTuningModeCount) return;
  *stored = mode;
  ApplyTuningModeToOc();
  gResetPending = true;
}

void ApplyTuningModeToOc() {
  const uint8_t* mode = FindWorkingByte(kSetupVariable, kTuningModeOffset);
  const std::optional<OcBytes> bytes = FindOcBytes();
  if (!mode || !bytes || *mode >= kModeSettings.size()) return;
  const OcSettings settings = kModeSettings[*mode];
  *bytes->power_saving = settings.power_saving;
  *bytes->automatic_tuning = settings.automatic_tuning;
  remembered = settings;
}

void RememberOcSettings() {
  if (const std::optional<OcBytes> bytes = FindOcBytes()) remembered = bytes->Get();
}

void SyncTuningModeFromOc() {
  const std::optional<OcBytes> bytes = FindOcBytes();
  uint8_t* mode = FindWorkingByte(kSetupVariable, kTuningModeOffset);
  if (!bytes || !mode) return;
  if (!remembered) remembered = bytes->Get();
  if (bytes->Get() != *remembered) *mode = static_cast<uint8_t>(TuningMode::Customized);
}

bool IsSetupByte450Zero() {
  const uint8_t* animation = FindWorkingByte(kSetupVariable, setup_layout::kPageAnimation.offset);
  return animation && *animation == 0;
}

void ForgetOcSettings() { remembered.reset(); }

}  // namespace foyer
