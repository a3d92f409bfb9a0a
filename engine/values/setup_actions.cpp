#include "engine/values/setup_actions.h"

#include <algorithm>

#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_values.h"
#include "engine/forms/refresh_events.h"
#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "engine/values/password_guard.h"
#include "engine/values/question_values.h"
#include "engine/values/save_report.h"
#include "engine/values/setup_variables.h"
#include "platform/base/scope.h"
#include "platform/uefi/protocol.h"

namespace foyer {
namespace {

constexpr VariableIndex kNeverDefaulted[] = {
    var::kLanguage,           var::kUserDefaults,    var::kDriveSecurity,
    var::kDeleteBootOption,   var::kAddBootOption,   var::kLegacyDevCount,
    var::kSelectedBootOption, var::kAddDriverOption, var::kDeleteDriverOption};

// Read-only variables and drivers that act only in their callbacks refuse every write. That is no failure as
// long as nothing is lost by it.
bool IsLostByRefusal(VariableIndex index, const Bytes& value) {
  const VariableRecord& variable = gVariableList[index];
  if (IsPlainVariable(index)) return GetSetupVariable(index) != value;
  if (!variable.hii_handle) return IsWorkingValueChanged(index);
  const Bytes stored = GetSetupVariable(index);
  return value != (stored.empty() ? gStdDefaults.Get(index) : stored);
}

// Other browsers route only a form that the user changed, and drivers count on that: one takes any
// RouteConfig as the order to add a boot option.
bool IsUntouchedForeignStore(VariableIndex index) {
  return index >= gSetupData.variables.size() && !IsWorkingValueChanged(index);
}

Status SaveVariable(VariableIndex index) {
  if (IsOrderVariable(index)) return SaveOrder(index);
  const Bytes value = gWorkingValues.Get(index);
  if (value.empty() || IsUntouchedForeignStore(index)) return Status::Success;
  const Status status = SetSetupVariable(index, value);
  return IsError(status) && IsLostByRefusal(index, value) ? status : Status::Success;
}

// Reloading values wipes out the variable that says which boot option a sub-page is about.
void RewriteSelectedBootOption() {
  if (const auto number = GetSelectedBootOptionNumber())
    WriteQuestionValue(var::kSelectedBootOption, 0, BytesOf(*number));
}

void RestoreLanguageAtLoad() {
  if (!IsError(SetSetupVariable(var::kLanguage, gLanguageAtLoad)))
    gCurrentLanguage = LanguageCodeOf(gLanguageAtLoad);
}

void CopyDefault(const ValueCache& defaults, const ControlRecord& control) {
  auto slice = GetControlStorage(control);
  if (!slice || std::ranges::count(kNeverDefaulted, slice->variable) != 0) return;
  if (control.type == ControlType::OrderedList) slice->width = control.width;
  const Bytes value = defaults.Get(slice->variable);
  if (value.empty() || value.size() < slice->offset + slice->width) return;

  if (slice->variable == var::kLegacyDevOrder) {
    if (const auto sorted = SortLegacyDevOrderByBootOrder(value))
      gWorkingValues.Set(slice->variable, *sorted);
  } else if (IsOrderVariable(slice->variable)) {
    gWorkingValues.Set(slice->variable, value);
  } else {
    WriteCacheBytes(gWorkingValues, slice->variable, slice->offset,
                    ByteSpan(value).subspan(slice->offset, slice->width));
  }
}

void LoadControlDefault(const ValueCache& defaults, const ControlRecord& control) {
  if (!control.opcode) return;
  const bool left_to_engine = !control.flags.Has(ControlFlag::Callback) ||
                              CallFormCallBack(control, FormAction::DefaultStandard) == Status::Unsupported;
  if (left_to_engine && !control.flags.Has(ControlFlag::EvaluatedDefault)) CopyDefault(defaults, control);
}

}  // namespace

Status SaveSetupChanges() {
  if (CheckNoSubmitConditions()) return Status::Aborted;
  SignalProtocolNotify(kBeforeSaveGuid);
  if (const auto reset_flag = FindVarStoreF017(); reset_flag && gResetPending)
    WriteQuestionValue(*reset_flag, 0, BytesOf(uint16_t{1}));

  SaveReport report;
  {
    const RefreshHold hold;
    for (VariableIndex index = 0; index < gVariableList.size(); ++index)
      report.Add(index, SaveVariable(index));
  }
  gLanguageAtLoad = GetSetupVariable(var::kLanguage);
  gSavedInRun = true;
  HookChangesSaved();
  SignalProtocolNotify(kChangesSavedGuid);
  return report.Finish();
}

void DiscardChanges() {
  FreeStoredVariableSnapshot();
  LoadVariableCache();
  RestoreLanguageAtLoad();
  HookChangesDiscarded();
  RewriteSelectedBootOption();
  gResetPending = false;
  CallFormCallBackAllPages(FormAction::Retrieve);
  MarkWorkingValuesUnchanged();
  SignalProtocolNotify(kChangesDiscardedGuid);
}

void LoadDefaults(const ValueCache& defaults) {
  {
    const EngineModeScope all_drivers(EngineMode::AllDrivers);
    const PasswordGuard guard(gWorkingValues);
    ForEachControl([&](const ControlRecord& control) { LoadControlDefault(defaults, control); });
    // Those who listen for the signal may call back too.
    SignalProtocolNotify(kDefaultsLoadedGuid);
  }
  RewriteSelectedBootOption();
  gResetPending = true;
  HookDefaultsLoaded();
}

}  // namespace foyer
