#include "engine/forms/callbacks.h"

#include "engine/config/callback_context.h"
#include "engine/forms/callback_value.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/package_queue.h"
#include "engine/forms/page_lookup.h"
#include "engine/forms/refresh_events.h"
#include "engine/hii_protocols.h"
#include "engine/ifr/accessors.h"
#include "engine/state.h"
#include "engine/text_ui/console_watch.h"
#include "engine/upcalls.h"
#include "engine/values/form_actions.h"
#include "platform/base/scope.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

using efi::BrowserAction;
using efi::IfrType;

// The handle of a control that no driver stands behind.
constexpr uintptr_t kNoDriverHandle = UINTPTR_MAX;

struct Snapshots {
  std::optional<SecretBytes> previous_value;
  std::optional<SecretBytes> typed_text;
};
Snapshots gSnapshots;

std::optional<BrowserAction> ToBrowserAction(FormAction action) {
  switch (action) {
    case FormAction::Change:
      return BrowserAction::Changing;
    case FormAction::Retrieve:
      return BrowserAction::Retrieve;
    case FormAction::FormOpen:
      return BrowserAction::FormOpen;
    case FormAction::FormClose:
      return BrowserAction::FormClose;
    case FormAction::DefaultStandard:
      return BrowserAction::DefaultStandard;
    case FormAction::DefaultManufacturing:
      return BrowserAction::DefaultManufacturing;
  }
  return std::nullopt;
}

std::optional<SecretBytes> TakeValueSnapshot(const ControlRecord& control) {
  const auto slice = control.flags.Has(ControlFlag::Callback) ? GetControlStorage(control) : std::nullopt;
  if (!slice) return std::nullopt;
  return SecretBytes::FromWorkingValues(*slice);
}

bool IsStore(const VariableRecord& variable) { return !variable.flags.Has(VariableFlag::QuestionValue); }

// The variable that BrowserCallback takes when the driver names none: the question's store, else the form
// set's first.
VariableIndex GetContextVariable(const ControlRecord& control) {
  const VariableRecord* own = GetVariableRecord(control.variable);
  if (own && IsStore(*own)) return control.variable;
  const auto first = std::ranges::find_if(gVariableList, [&](const VariableRecord& variable) {
    return variable.hii_handle == control.hii_handle && IsStore(variable);
  });
  return first == gVariableList.end() ? kNoVariable
                                      : static_cast<VariableIndex>(first - gVariableList.begin());
}

Status CallDriver(const ControlRecord& control, IfrType type, efi::IfrTypeValue* value,
                  BrowserAction action) {
  const ScopedCallbackContext context(control.hii_handle, GetContextVariable(control));
  gFormDiscardRequested = false;
  return InvokeConfigAccessCallback(control.hii_handle, control.question_id, type, value, action);
}

// In UEFI, Unsupported only says that the driver does not handle the action. The board's own forms refuse
// with it.
bool IsSilentConsent(const ControlRecord& control, Status status) {
  const PageRecord* page = GetPageRecord(control.page);
  return status == Status::Unsupported && page && !IsBuildTimeFormSet(GetFormSetGuid(*page));
}

// The control is a copy: the driver may show a box, behind which the main loop replaces the records.
Status CallBack(const ControlRecord control, FormAction form_action, Snapshots snapshots) {
  const auto action = ToBrowserAction(form_action);
  if (!action) return Status::Unsupported;
  const auto type = GetCallbackValueType(control.opcode);
  if (!type || reinterpret_cast<uintptr_t>(control.hii_handle) == kNoDriverHandle) return Status::Success;

  const RefreshHold hold;
  if (action == BrowserAction::FormOpen) {
    efi::IfrTypeValue nothing{};
    return CallDriver(control, IfrType::Undefined, &nothing, *action);
  }

  CallbackValue value(control, *type, std::move(snapshots.typed_text));
  if (snapshots.previous_value) value.RestorePrevious(snapshots.previous_value->span());
  Status status = CallDriver(control, *type, value.argument(), *action);
  if (control.opcode.Is(efi::IfrOp::Ref)) return status;

  const bool changing = action == BrowserAction::Changing;
  if (changing && IsSilentConsent(control, status)) status = Status::Success;
  if ((status == Status::Success || status == Status::NotFound) && !gFormDiscardRequested) value.TakeBack();
  if (!changing || status != Status::Success) return status;

  // Many drivers check a value only once it has changed, from what they find in the working values, and
  // refuse it then; it is undone as a refusal of the change would be. Their NotFound is no refusal here
  // either.
  const Status changed = CallDriver(control, *type, value.argument(), BrowserAction::Changed);
  if (!IsError(changed) || changed == Status::NotFound || changed == Status::Unsupported)
    return Status::Success;
  if (snapshots.previous_value) value.RestorePrevious(snapshots.previous_value->span());
  return changed;
}

}  // namespace

void SnapshotControlValue(const ControlRecord* control) {
  gSnapshots.previous_value = control ? TakeValueSnapshot(*control) : std::nullopt;
}

void SnapshotControlString(const ControlRecord& control, std::u16string_view text) {
  gSnapshots.typed_text.reset();
  if (control.flags.Has(ControlFlag::Callback)) {
    gSnapshots.typed_text = SecretBytes::FromText(text, IfrGetStorageWidth(control.opcode));
  }
}

Status CallFormCallBack(const ControlRecord& control, FormAction action) {
  return CallBack(control, action, std::exchange(gSnapshots, {}));
}

void RefreshAndCallBack(const ControlRecord& control) {
  const ScopedValue set_aside(gSnapshots, {});
  RefreshControlValue(control);
  if (!control.flags.Has(ControlFlag::Callback)) return;
  SnapshotControlValue(&control);
  CallFormCallBack(control, FormAction::Change);
}

void CallFormCallBackAllPages(FormAction action) {
  const EngineModeScope all_drivers(EngineMode::AllDrivers);
  gSnapshots = {};
  ForEachControl([&](const ControlRecord& control) {
    if (control.flags.Has(ControlFlag::Callback)) CallFormCallBack(control, action);
  });
}

Status CallActionRefreshCallBack(const ControlRecord& control) {
  efi::IfrTypeValue value{};
  value.string = control.opcode.As<efi::IfrStatement>().prompt;
  return CallDriver(control, IfrType::Other, &value, BrowserAction::Changing);
}

Status InvokeConfigAccessCallback(HiiHandle handle, uint16_t question_id, IfrType type,
                                  efi::IfrTypeValue* value, BrowserAction action) {
  auto* access = GetConfigAccess(handle);
  if (!access || !access->Callback) return Status::Unsupported;

  auto request = efi::BrowserActionRequest::None;
  Status status = Status::Success;
  bool console_used = false;
  {
    const ScopedValue current_action(gCurrentBrowserAction, action);
    const EngineModeScope in_callback(EngineMode::DriverCall);
    // Drivers show their own messages on the console, which shares the screen with setup.
    const ConsoleWatch watch;
    status = access->Callback(access, action, question_id, type, value, &request);
    console_used = watch.used();
    // Unsupported says that the driver has nothing to do for this action, and Not Found is taken as success.
    if (IsError(status) && status != Status::Unsupported && status != Status::NotFound)
      Log("Forms: the driver of question %d failed browser action %d: %r", question_id,
          static_cast<int>(action), status);
  }
  if (console_used) RepaintAfterConsoleOutput();
  gDriverRequestedAction = false;
  if (IsError(status)) return status;
  const Status applied = ApplyPendingPackageChanges();
  if (request == efi::BrowserActionRequest::None) return applied;
  gDriverRequestedAction = true;
  BrowserActionRequest(request);
  return Status::Success;
}

}  // namespace foyer
