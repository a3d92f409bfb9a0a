// Variables that a board provides and Foyer reads.
#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr VariableName kPlatformLangVariable{u"PlatformLang", efi::kGlobalVariableGuid};
// The languages on offer, separated by semicolons.
inline constexpr VariableName kPlatformLangCodesVariable{u"PlatformLangCodes", efi::kGlobalVariableGuid};

// The two setup passwords, then the logo mode.
inline constexpr VariableName kPasswordVariable{u"ZELVRXSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};
inline constexpr size_t kPasswordVariableSize = 81;
inline constexpr size_t kLogoModeOffset = 80;
enum class LogoMode : uint8_t { None = 0, Unscaled = 1, Scaled = 2 };

// The board's feature switches, one byte each.
inline constexpr VariableName kBoardItemVariable{u"SIBoardItemControl",
                                                 "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};
inline constexpr size_t kBoardItemVariableSize = 29;
enum class BoardItem : uint8_t {
  SetupBootMenu = 1,  // F8 works on the summary page.
  PostPrompt = 7,     // The POST screen names the keys that enter setup.
  HideBranding = 9,
  DriveSecurityFlag = 21,
  InternetUpdate = 24,
};

}  // namespace foyer
