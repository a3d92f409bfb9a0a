#include "frontend/binding/engine_item_events.h"

#include <algorithm>

#include "engine/config/config_routing.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/control_values.h"
#include "engine/ifr/accessors.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/upcalls.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/event_targets.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/binding/special_controls.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "post_boot/boot/editing/option_deletion.h"
#include "toolkit/app/application.h"

namespace foyer {
namespace {

// Calls the driver about a change; a refusal leaves what the driver left, shown afresh.
bool CallBackChange(const ControlRecord& control, const GuiNodeDescriptor& descriptor) {
  if (!control.flags.Has(ControlFlag::Callback)) return true;
  if (!IsError(CallFormCallBack(control, FormAction::Change))) return true;
  MarkForTextRefresh(descriptor);
  return false;
}

void NoteResetRequired(const ControlRecord& control) {
  switch (control.type) {
    case ControlType::String:
    case ControlType::OneOf:
    case ControlType::Checkbox:
    case ControlType::TaggedCheckbox:
    case ControlType::Numeric:
    case ControlType::OrderedList:
      if (control.flags.Has(ControlFlag::ResetRequired)) gResetPending = true;
      break;
    default:
      break;
  }
}

void FollowLanguage() {
  const std::string code = LanguageCodeOf(GetCachedVariableCopy(var::kLanguage));
  if (!code.empty() && code != gCurrentLanguage) {
    gCurrentLanguage = code;
    gLanguageChanged = true;
  }
}

void EnterLink(ControlRecord& control, GuiNodeDescriptor& descriptor) {
  const bool handled = HandleControlActivate(control, descriptor);
  if (control.target_page == kNoPage) return;
  SnapshotControlValue(nullptr);
  if (!control.flags.Has(ControlFlag::Callback)) {
    if (!handled) OpenAdvancedPage(control.target_page);
    return;
  }
  if (CurrentRun().gOptionPopupRoot) BindOptionPopupList(*CurrentRun().gOptionPopupRoot, descriptor);
  gDriverRequestedAction = false;
  const Status status = CallFormCallBack(control, FormAction::Change);
  // What the driver asked for, a confirmation or another page, takes the place of the link's form.
  if (gDriverRequestedAction) return;
  // As for a value, NotFound is no refusal: drivers answer so when what they had to update was not there.
  const bool refused = IsError(status) && status != Status::Unsupported && status != Status::NotFound;
  OpenAdvancedPage(refused ? control.page : control.target_page);
}

void EnterDateTime(ControlRecord& control, GuiNodeDescriptor& descriptor, const BoundValue& value) {
  const efi::Time* fields = value.time();
  if (!fields) return;
  SnapshotControlValue(&control);
  if (IsError(WriteDateTimeQuestion(control, *fields))) return;
  if (IfrGetClockStorage(control.opcode) == ClockStorage::Variable) CallBackChange(control, descriptor);
  RefreshCurrentPage();
}

bool EnterOneOf(ControlRecord& control, GuiNodeDescriptor& descriptor, const BoundValue& value) {
  const std::optional<uint64_t> index = value.number();
  if (!descriptor.options) BuildOptionVector(descriptor);
  if (!index || *index >= descriptor.options->items.size()) return false;
  const uint64_t chosen = descriptor.options->items[*index].value;
  const size_t offset = GetControlVarOffset(control);
  const size_t width = std::min<size_t>(IfrGetStorageWidth(control.opcode), sizeof(uint64_t));
  SnapshotControlValue(&control);
  if (IsError(WriteQuestionNumber(control.variable, offset, width, chosen))) return false;
  const bool agreed = CallBackChange(control, descriptor);
  if (control.variable == var::kLanguage) FollowLanguage();
  if (*index != 0 &&
      (control.variable == var::kDeleteBootOption || control.variable == var::kDeleteDriverOption)) {
    const auto number = static_cast<uint16_t>(chosen);
    if (control.variable == var::kDeleteBootOption)
      DeleteBootOption(number);
    else
      DeleteDriverOption(number);
    if (CurrentRun().gCurrentTab && CurrentRun().gCurrentTab->descriptor) {
      if (PageRecord* page = GetPageRecord(CurrentRun().gCurrentTab->descriptor->page))
        OpenPageNode(*CurrentRun().gCurrentTab, *page);
    }
  }
  // A new language is shown by the main loop, which activates the whole frame again in it.
  if (!gLanguageChanged) RefreshCurrentTab();
  return agreed;
}

bool EnterStoredValue(ControlRecord& control, GuiNodeDescriptor& descriptor, const BoundValue& value) {
  const std::optional<QuestionSlice> slice = GetControlStorage(control);
  if (!slice || value.empty()) return false;
  SnapshotControlValue(&control);
  if (IsError(WriteQuestionValue(slice->variable, slice->offset, value.ToBytes(slice->width)))) return false;
  const bool agreed = CallBackChange(control, descriptor);
  if (control.type == ControlType::Checkbox || control.type == ControlType::TaggedCheckbox) {
    RefreshCurrentTab();
    return agreed;
  }
  if (GuiNode* tab = CurrentTab()) RaiseEditedRowLevels(*tab);
  CurrentRun().gInValueRefresh = true;
  RefreshCurrentPage();
  CurrentRun().gInValueRefresh = false;
  return agreed;
}

}  // namespace

void EnterEngineItem(GuiNodeDescriptor& descriptor, const BoundValue& value) {
  if (!descriptor.control || descriptor.kind == ElementKind::None) return;
  ControlRecord& control = *descriptor.control;
  bool succeeded = false;
  switch (control.type) {
    case ControlType::Ref:
    case ControlType::Submenu:
      EnterLink(control, descriptor);
      return;
    case ControlType::Date:
    case ControlType::Time:
      EnterDateTime(control, descriptor, value);
      return;
    case ControlType::OneOf:
      succeeded = EnterOneOf(control, descriptor, value);
      break;
    case ControlType::Password:
      // The dialog's own entries edit the question too, and only through the dialog.
      if (!CurrentRun().gPasswordDialogRoot || gShownTree != CurrentRun().gPasswordDialogRoot.get())
        OpenPasswordDialog(descriptor);
      return;
    case ControlType::Action:
      SendActionConfigString(control);
      if (control.flags.Has(ControlFlag::Callback)) CallFormCallBack(control, FormAction::Change);
      return;
    case ControlType::Checkbox:
    case ControlType::TaggedCheckbox:
    case ControlType::Numeric:
    case ControlType::String:
    case ControlType::OrderedList:
      succeeded = EnterStoredValue(control, descriptor, value);
      break;
    default:
      return;
  }
  if (succeeded) NoteResetRequired(control);
}

}  // namespace foyer
