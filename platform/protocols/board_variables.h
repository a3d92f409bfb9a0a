// Variables that a board provides and Foyer reads.
#pragma once

#include "platform/uefi/variable.h"

namespace foyer {

inline constexpr VariableName kPlatformLangVariable{u"PlatformLang", efi::kGlobalVariableGuid};
// The languages on offer, separated by semicolons.
inline constexpr VariableName kPlatformLangCodesVariable{u"PlatformLangCodes", efi::kGlobalVariableGuid};

// What this boot is for, written by the POST flow from hot keys and by the board's drivers, and read by the
// POST flow: the update tool, for one, in place of setup's pages.
inline constexpr VariableName kBootFlowVariable{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};

// The default images of the board's stores, StdDefaults and MfgDefaults, which the board writes from its
// setup data and loading defaults reads.
inline constexpr Guid kDefaultImagesGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
inline constexpr VariableName kStdDefaultsVariable{u"StdDefaults", kDefaultImagesGuid};
inline constexpr VariableName kMfgDefaultsVariable{u"MfgDefaults", kDefaultImagesGuid};

// The settings of the board's own form set.
inline constexpr VariableName kSetupVariable{u"Setup", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid};

// The fans' settings, 18 bytes for each of the three; the Standard curves that the board was tuned with;
// which fans the board's monitor can drive in the second way.
inline constexpr VariableName kKFanVariable{u"KFan", kSetupVariable.guid};
inline constexpr VariableName kKFanConfigVariable{u"KFanConfig", kSetupVariable.guid};
inline constexpr VariableName kHwmFeaturesVariable{u"SetupHWMFeatures", kSetupVariable.guid};

// The overclocking settings, whose bytes 8 and 13 follow the tuning mode.
inline constexpr VariableName kOcSettingsVariable{u"VARSTORE_OCMR_SETTINGS_NAME",
                                                  "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid};

// The lighting settings.
inline constexpr VariableName kLedVariable{u"SetupLedData", kSetupVariable.guid};

// A byte that is 1 when the next boot is to open the update tool.
inline constexpr VariableName kEnterUpdateVariable{u"EnterKzUpdate",
                                                   "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid};

// The orders that loading defaults restores.
inline constexpr VariableName kDefaultBootOrderVariable{u"DefaultBootOrder",
                                                        "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr VariableName kDefaultLegacyDevOrderVariable{u"DefaultLegacyDevOrder",
                                                             "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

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

// Whether the platform's network stack runs: its switch, and two settings of `Setup` that may keep the
// adapters' own drivers from starting.
inline constexpr VariableName kNetworkStackVariable{u"NetworkStackVar",
                                                    "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};
inline constexpr size_t kNetworkStackVariableSize = 8;
inline constexpr size_t kSetupCsmOffset = 435;
inline constexpr size_t kSetupNetworkRomOffset = 441;
inline constexpr uint8_t kSetupCsmOn = 1;
inline constexpr uint8_t kSetupNetworkRomUefi = 6;

// On when the switch is 1 and the network adapters' UEFI drivers may start: always without the compatibility
// module, and with it only when the network driver setting picks them.
inline bool NetworkStackSwitchedOn(ByteSpan stack, ByteSpan setup) {
  if (stack.empty() || stack[0] != 1 || setup.size() <= kSetupNetworkRomOffset) return false;
  return setup[kSetupNetworkRomOffset] == kSetupNetworkRomUefi || setup[kSetupCsmOffset] != kSetupCsmOn;
}

}  // namespace foyer
