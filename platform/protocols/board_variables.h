// Variables that a board provides and Foyer reads.
#pragma once

#include <optional>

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

// Whether the platform's network stack runs: its switch, and two settings of `Setup` (below) that may keep
// the adapters' own drivers from starting.
inline constexpr VariableName kNetworkStackVariable{u"NetworkStackVar",
                                                    "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid};
inline constexpr size_t kNetworkStackVariableSize = 8;

// A field of `Setup`: where it lies, and how many bytes it has.
struct SetupField {
  size_t offset;
  size_t size = 1;

  constexpr size_t end() const { return offset + size; }
  // The field's first byte in `setup`; none when `setup` is too short to hold the field.
  constexpr std::optional<uint8_t> In(ByteSpan setup) const {
    return setup.size() >= end() ? std::optional<uint8_t>(setup[offset]) : std::nullopt;
  }
};

// The bytes of `Setup` that Foyer reads or writes, which a board's forms keep at these offsets and no others.
// The reference board's forms name the same fields (board/forms/stores.yaml).
namespace setup_layout {

// Fast boot: 0 off.
inline constexpr SetupField kFastBoot{4};
// The first boot after a power loss: kPowerLossFastBoot skips the devices that a fast boot skips, so the
// CMOS check does not look for changed hardware.
inline constexpr SetupField kBootAfterPowerLoss{5};
inline constexpr uint8_t kPowerLossFastBoot = 2;

// What the board's TPM driver found out (TpmInformationProtocol::facts), copied into bytes 9 to 25 for the
// forms, which alone know what each means.
struct TpmFactCopy {
  SetupField field;
  uint8_t fact;
};
inline constexpr TpmFactCopy kTpmFacts[] = {{{20}, 0x13}, {{17}, 3},  {{9}, 4},    {{16}, 8},
                                            {{10}, 9},    {{11}, 10}, {{12}, 11},  {{14}, 12},
                                            {{15}, 13},   {{19}, 14}, {{25}, 0x17}};
// 1: the security device is offered to the operating system, which may have keys of an encrypted drive in it.
inline constexpr SetupField kSecurityDevice{13};
// 1: a discrete TPM is expected (kDiscreteTpm) and none answers. Foyer writes it at each entry of setup.
inline constexpr SetupField kTpmMissing{18};
// One byte for each of the five PCR banks: its bit when the bank is active, and when the TPM supports it.
inline constexpr SetupField kTpmActiveBanks{28, 5};
inline constexpr SetupField kTpmSupportedBanks{33, 5};
// Not 0: the TPM is a module on the board's header, not the processor's own.
inline constexpr SetupField kDiscreteTpm{40};

// The SATA controller's mode; in kSataRaid the summary page lists no drives.
inline constexpr SetupField kSataMode{250};
inline constexpr uint8_t kSataRaid = 1;

// A notice that POST is to give: kSettingsNotice, when kNoticeEnabled is 1, reports a CMOS problem.
inline constexpr SetupField kPendingNotice{363};
inline constexpr uint8_t kSettingsNotice = 11;
inline constexpr SetupField kNoticeEnabled{364};

// The compatibility support module: what the user chose (kCsmAutomatic, kCsmOn or kCsmOff), and the state
// that the next save settles it into (kCsmOn or kCsmOff).
inline constexpr SetupField kLaunchCsm{434};
inline constexpr SetupField kCsmState{435};
inline constexpr uint8_t kCsmAutomatic = 0;
inline constexpr uint8_t kCsmOn = 1;
inline constexpr uint8_t kCsmOff = 2;
// Its policies: which boot options are offered, then which driver of the network, storage, video and other
// devices starts. kNetworkRom is the second of them.
inline constexpr SetupField kCsmPolicies{440, 5};
inline constexpr SetupField kNetworkRom{441};
inline constexpr uint8_t kNetworkRomUefi = 6;
static_assert(kNetworkRom.offset > kCsmPolicies.offset && kNetworkRom.end() <= kCsmPolicies.end());

// Not 0: setup opens on the summary page instead of the Advanced frame.
inline constexpr SetupField kStartPage{448};
// The summary page's tuning mode (TuningMode), 0 to 3.
inline constexpr SetupField kTuningMode{449};
// 0: the pages slide in.
inline constexpr SetupField kPageAnimation{450};

}  // namespace setup_layout

// On when the switch is 1 and the network adapters' UEFI drivers may start: always without the compatibility
// module, and with it only when the network driver setting picks them.
constexpr bool NetworkStackSwitchedOn(ByteSpan stack, ByteSpan setup) {
  using namespace setup_layout;
  if (stack.empty() || stack[0] != 1 || !kNetworkRom.In(setup)) return false;
  return kNetworkRom.In(setup) == kNetworkRomUefi || kCsmState.In(setup) != kCsmOn;
}

}  // namespace foyer
