#include "post_boot/post/cmos_check.h"

#include "engine/boot_logo_table.h"
#include "platform/protocols/board_variables.h"
#include "platform/protocols/cmos_state.h"
#include "platform/uefi/protocol.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

constexpr Guid kBeforeCmosCheckGuid = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;

struct CmosFailFlag {
  uint8_t reserved;
  uint8_t failed;
};

uint8_t SetupByte(SetupField field) { return ReadVariableByte(kSetupVariable, field.offset).value_or(0); }

void Examine(CmosStateProtocol& state) {
  if (ReadBootFlowVariable() != BootFlowCondition::FastBoot) return state.Examine();
  if (SetupByte(setup_layout::kFastBoot) != 0 &&
      SetupByte(setup_layout::kBootAfterPowerLoss) != setup_layout::kPowerLossFastBoot)
    state.Examine();
  // A fast boot does not see all of the hardware, so a change would be a false alarm.
  state.hardware_changed = 0;
}

bool HasProblem(const CmosStateProtocol& state) {
  return state.hardware_changed == 1 || state.settings_lost == 1 ||
         (SetupByte(setup_layout::kNoticeEnabled) == 1 &&
          SetupByte(setup_layout::kPendingNotice) == setup_layout::kSettingsNotice);
}

void ClearFailFlag() {
  auto flag = ReadVariableAs<CmosFailFlag>(kCmosFailFlagVariable);
  if (!flag || flag->failed != 1) return;
  flag->failed = 0;
  WriteVariable(kCmosFailFlagVariable, kStoredRuntime, BytesOf(*flag));
}

}  // namespace

void CheckCmosState() {
  SignalProtocolNotify(kBeforeCmosCheckGuid);
  auto* const state = LocateProtocol<CmosStateProtocol>();
  if (!state) return;
  Examine(*state);
  auto* const policy = LocateProtocol<CmosStatePolicyProtocol>();
  if (!policy || policy->Approve(state) != Status::Success || !HasProblem(*state)) return;

  ClearGraphicsScreen();
  InvalidateBootLogoTable();
  uint8_t enter_setup = 0;
  if (state->ReportProblem(&enter_setup) == CmosStateProtocol::kEnterSetup || enter_setup == 1) {
    gEnterSetup = true;
    gBootFlow = BootFlowCondition::Normal;
    WriteBootFlowVariable(gBootFlow);
  }
  ClearFailFlag();
}

}  // namespace foyer
