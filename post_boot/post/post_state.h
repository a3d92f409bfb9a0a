// What the user and other drivers have asked of this boot.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/graphics_screen.h"
#include "platform/uefi/event.h"

namespace foyer {

// What this boot is for. Other drivers choose one through the variable BootFlow, so the values are fixed.
enum class BootFlowCondition : uint32_t {
  Normal = 0,
  Error = 1,  // Setup only.
  Recovery = 2,
  FirmwareUi = 4,  // The operating system asked for setup.
  Stop = 5,
  BootMenu = 6,
  FastBoot = 7,
  FlashUpdate = 9,
  HotKeyBoot = 0xA,
  Picture = 0xB,
  Oem = 0x1005,
  UpdateTool = 0xA001,
  UpdateToolAlternate = 0xA002,
};

// The condition chosen during this POST.
inline BootFlowCondition gBootFlow = BootFlowCondition::Normal;
// Setup was asked for; or the boot menu, when the POST status says so.
inline bool gEnterSetup = false;
// The boot flow allows nothing but setup.
inline bool gSetupOnly = false;
// The page that the boot flow wants setup to open first; 0 for none.
inline uint32_t gBootFlowJumpIndex = 0;
// False while setup owns the screen.
inline bool gPostTextAllowed = true;
// Polls the hot keys from the time the POST screen is up until the POST flow takes over.
inline Event gPostKeyTimer;
// The resolution of the logo screen, which a loader is to find again.
inline std::optional<Resolution> gPostResolution;

// The variable BootFlow; Normal when there is none.
BootFlowCondition ReadBootFlowVariable();
void WriteBootFlowVariable(BootFlowCondition condition);

}  // namespace foyer
