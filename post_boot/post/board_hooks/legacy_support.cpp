#include "post_boot/post/board_hooks/legacy_support.h"

#include <algorithm>
#include <array>

#include "engine/forms/form_tables.h"
#include "engine/model/model.h"
#include "engine/values/setup_actions.h"
#include "engine/values/value_cache.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/legacy_region_copy.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/system_table.h"
#include "post_boot/boot/legacy/bbs_table.h"
#include "post_boot/boot/option_tables.h"
#include "post_boot/boot/option_variables.h"

namespace foyer {
namespace {

constexpr size_t kRsdpSize = 36;
constexpr size_t kSmbiosEntrySize = 31;
constexpr size_t kParagraph = 16;
constexpr char kEfiMark[] = "$EFI";

constexpr VariableName kTablesCopiedVariable{u"Exitflag", LegacyRegionCopyProtocol::kGuid};
constexpr VariableName kVgaNotFoundVariable{u"VgaNotFoundFlag", kSetupVariable.guid};
constexpr VariableName kForceCsmVariable{u"ForceCsmEnable", kSetupVariable.guid};
constexpr VariableName kSecureBootSetupVariable{u"SecureBootSetup", kMainFormSetGuid};

using setup_layout::kCsmAutomatic;
using setup_layout::kCsmOff;
using setup_layout::kCsmOn;
using setup_layout::kCsmPolicies;
using setup_layout::kCsmState;
using setup_layout::kLaunchCsm;
constexpr std::array<uint8_t, kCsmPolicies.size> kAutomaticCsmPolicies = {0, 5, 5, 2, 5};

LegacyRegionCopy gRsdpCopy;
Event gBeforeSaveWatch;

// Makes E0000h to FFFFFh ordinary memory for a scope.
class [[nodiscard]] WritableLegacyRegion {
 public:
  WritableLegacyRegion() {
    saved_.fill(kAllMemory);
    ExchangeRanges();
  }
  WritableLegacyRegion(const WritableLegacyRegion&) = delete;
  WritableLegacyRegion& operator=(const WritableLegacyRegion&) = delete;
  ~WritableLegacyRegion() { ExchangeRanges(); }

 private:
  static constexpr uint32_t kSysCfg = 0xC0010010;
  static constexpr uint64_t kFixedRangesEditable = 0xC0000;
  static constexpr std::array<uint32_t, 4> kFixedRanges = {0x26E, 0x26F, 0x26C, 0x26D};
  // Reads and writes of each of a register's eight sub-ranges go to memory.
  static constexpr uint64_t kAllMemory = 0x1818181818181818;

  void ExchangeRanges() {
    const uint64_t system_config = hw::ReadMsr(kSysCfg);
    hw::WriteMsr(kSysCfg, system_config | kFixedRangesEditable);
    for (size_t i = 0; i < kFixedRanges.size(); ++i) {
      hw::WriteMsr(kFixedRanges[i], std::exchange(saved_[i], hw::ReadMsr(kFixedRanges[i])));
    }
    hw::WriteMsr(kSysCfg, system_config);
  }

  std::array<uint64_t, kFixedRanges.size()> saved_;
};

VariableIndex IndexOf(const VariableName& variable) {
  return FindVariable(variable.name, variable.guid).value_or(kNoVariable);
}

void AdjustSetupDefaultsCallback(uint8_t state_at_post, bool forced_on) {
  Bytes setup = gWorkingValues.Get(IndexOf(kSetupVariable));
  if (setup.size() < kCsmPolicies.end()) return;

  uint8_t& state = setup[kCsmState.offset];
  if (setup[kLaunchCsm.offset] == kCsmAutomatic) {
    const Bytes secure_boot = gWorkingValues.Get(IndexOf(kSecureBootSetupVariable));
    state = !forced_on && !secure_boot.empty() && secure_boot.front() == 1 ? kCsmOff : kCsmOn;
    std::ranges::copy(kAutomaticCsmPolicies, setup.begin() + kCsmPolicies.offset);
  } else {
    state = setup[kLaunchCsm.offset];
  }
  gWorkingValues.Set(IndexOf(kSetupVariable), setup);

  // The default orders know nothing of the legacy devices that are about to appear.
  if (state_at_post == kCsmOff && state == kCsmOn) {
    DeleteVariable(kDefaultBootOrderVariable);
    DeleteVariable(kDefaultLegacyDevOrderVariable);
  }
}

}  // namespace

void CopyTablesToLegacyRegion() {
  const void* rsdp = FindConfigurationTable(efi::kAcpi20TableGuid);
  if (!rsdp) rsdp = FindConfigurationTable(efi::kAcpi10TableGuid);
  auto* const region = LocateProtocol<LegacyRegionCopyProtocol>();
  if (!rsdp || !region || ReadVariable(kTablesCopiedVariable)) return;

  if (IsError(region->Copy(rsdp, kParagraph, kRsdpSize, &gRsdpCopy))) gRsdpCopy = {};
  region->Copy(kEfiMark, kParagraph, sizeof(kEfiMark), nullptr);
  if (const void* const smbios = FindConfigurationTable(efi::kSmbiosTableGuid)) {
    region->Copy(smbios, kParagraph, kSmbiosEntrySize, nullptr);
  }
}

void ClearLegacyRsdpCopy() {
  if (gRsdpCopy.size == 0 || ReadVariableByte(kSetupVariable, kCsmState.offset) != kCsmOn) return;
  const WritableLegacyRegion writable;
  for (size_t i = 0; i < gRsdpCopy.size; ++i) hw::Write8(gRsdpCopy.address + i, 0);
}

void RepeatLegacyBootForGroup() {
  if (!GetBbsTable()) return;
  const auto current = ReadVariableAs<uint16_t>(kBootCurrentVariable);
  const LoadOptionRecord* const option = current ? FindBootOption(*current) : nullptr;
  if (!option || !option->IsLegacy()) return;
  efi::LegacyBiosProtocol* const bios = LocateLegacyBios();
  for (size_t tried = 1; tried < option->legacy_devices.size(); ++tried) {
    bios->LegacyBoot(bios, option->device_path.get(), 0, nullptr);
  }
}

void InitCsmSetupState() {
  DeleteVariable(kVgaNotFoundVariable);
  const uint8_t state = ReadVariableByte(kSetupVariable, kCsmState.offset).value_or(kCsmOn);
  const bool forced_on = static_cast<bool>(ReadVariable(kForceCsmVariable));
  gBeforeSaveWatch = Event::OnProtocol(kBeforeSaveGuid, [state, forced_on] {
                       gBeforeSaveWatch.Close();
                       AdjustSetupDefaultsCallback(state, forced_on);
                     }).value_or({});
}

}  // namespace foyer
