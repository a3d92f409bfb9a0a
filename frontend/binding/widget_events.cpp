#include "frontend/binding/widget_events.h"

#include <algorithm>
#include <array>

#include "engine/calendar.h"
#include "engine/config/config_routing.h"
#include "engine/forms/callbacks.h"
#include "engine/forms/conditions.h"
#include "engine/forms/control_values.h"
#include "engine/forms/driver_health.h"
#include "engine/graphics_screen.h"
#include "engine/ifr/accessors.h"
#include "engine/input/setup_hot_keys.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/upcalls.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/item_rows.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"
#include "post_boot/access/drive_page.h"
#include "post_boot/boot/editing/option_deletion.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/post_state.h"
#include "post_boot/upcalls.h"
#include "toolkit/app/application.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/upcalls.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

constexpr size_t kBoundedSettingCount = static_cast<uint32_t>(ElementKind::LastBoundedSetting) -
                                        static_cast<uint32_t>(ElementKind::FirstBoundedSetting) + 1;
std::array<uint16_t, kBoundedSettingCount> gBoundedSettings{};
// Three of the settings are smaller.
constexpr uint16_t kSmallSettingLimit = 223;
constexpr uint16_t kSettingLimit = 255;
constexpr uint32_t kSmallSettings[] = {0x1003B, 0x10043, 0x10047};

// The built-in actions that re-show the page first, so that their popup opens over it.
constexpr uint16_t kBuiltInsOverPage[] = {12, 13};

// The characters that a password takes.
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7E;
constexpr char16_t kRefusedCharacter = 0x2000;

GuiNodeDescriptor* DescriptorOf(CallbackContext* context) { return static_cast<GuiNodeDescriptor*>(context); }

// The tree in which the user is working: the Advanced frame's page, or the page shown.
GuiNode* CurrentTab() {
  if (gCurrentTab) return gCurrentTab;
  return gCurrentPageRoot ? gCurrentPageRoot : gShownTree;
}

GuiNode* NodeOf(const GuiNodeDescriptor& descriptor) {
  for (GuiNode* tree : {CurrentTab(), gShownTree}) {
    if (tree) {
      if (GuiNode* node = FindNodeByDescriptor(&descriptor, *tree)) return node;
    }
  }
  return nullptr;
}

void MarkForTextRefresh(const GuiNodeDescriptor& descriptor) {
  if (GuiNode* node = NodeOf(descriptor)) node->Dirty(DirtyLevel::Texts);
}

void RefreshCurrentTab() {
  if (GuiNode* tab = CurrentTab()) {
    UpdateNodeDisplayTexts(*tab);
    RefreshNodeTree(*tab);
  }
}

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
  if (gOptionPopupRoot) BindOptionPopupList(*gOptionPopupRoot, descriptor);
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
    if (gCurrentTab && gCurrentTab->descriptor) {
      if (PageRecord* page = GetPageRecord(gCurrentTab->descriptor->page)) OpenPageNode(*gCurrentTab, *page);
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
  gInValueRefresh = true;
  RefreshCurrentPage();
  gInValueRefresh = false;
  return agreed;
}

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
      if (!gPasswordDialogRoot || gShownTree != gPasswordDialogRoot.get()) OpenPasswordDialog(descriptor);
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

}  // namespace

Status BootKeepingScreen(std::optional<PointerHandOver> pointer, const std::function<Status()>& boot) {
  const std::optional<Resolution> resolution = GetGraphicsResolution();
  SaveSetupScreen();
  if (pointer) SuspendSetupPointer(*pointer);
  const Status status = boot();
  FindSetupConsolesAgain();
  if (pointer) ResumeSetupPointer();
  if (resolution) SetGraphicsModeNearest(*resolution);
  RestoreSetupScreen();
  return status;
}

namespace {

void CallHandler(const ElementHandler& handler, GuiNodeDescriptor& descriptor, const BoundValue& value = {}) {
  if (handler) handler(descriptor, value);
}

// A field of the edited date, from its element; the fields below the year are bytes.
void SetEditedDateField(ElementKind field, uint16_t value) {
  const auto byte = static_cast<uint8_t>(std::min<uint16_t>(value, UINT8_MAX));
  switch (field) {
    case ElementKind::EditedYear:
      gEditedDate.year = value;
      return;
    case ElementKind::EditedMonth:
      gEditedDate.month = byte;
      return;
    case ElementKind::EditedDay:
      gEditedDate.day = byte;
      return;
    case ElementKind::EditedHour:
      gEditedDate.hour = byte;
      return;
    case ElementKind::EditedMinute:
      gEditedDate.minute = byte;
      return;
    default:
      gEditedDate.second = byte;
      return;
  }
}

// Shows a changed choice or switch at once, and what depends on it.
void RefreshShownTree() {
  if (!gShownTree) return;
  UpdateNodeDisplayTexts(*gShownTree);
  RefreshNodeTree(*gShownTree);
}

void EnterVendorElement(GuiNodeDescriptor& descriptor, const BoundValue& value) {
  VendorElement& element = descriptor.vendor;
  const ElementKind kind = descriptor.kind;
  using enum ElementKind;
  if (IsTextEntryKind(kind)) {
    if (const std::u16string* text = value.text()) element.text = text->substr(0, element.text_capacity);
    CallHandler(element.handler, descriptor);
    return;
  }
  if (BoundedSettingLimit(kind)) {
    SetBoundedSetting(kind, value.number().value_or(0));
    return;
  }
  if (IsButtonKind(kind)) {
    CallHandler(element.event_handler, descriptor);
    return;
  }
  switch (kind) {
    case ListElement:
    case FilledList:
    case LeavableList:
    case IndexList:
      if (element.list_callback)
        element.list_callback(descriptor, static_cast<int32_t>(value.number().value_or(0)));
      return;
    case ChoiceList:
      element.list_index = static_cast<uint16_t>(value.number().value_or(0));
      RefreshShownTree();
      CallHandler(element.index_changed, descriptor);
      return;
    case SwitchElement:
    case HoverSwitchElement:
      element.switch_value = static_cast<uint8_t>(value.number().value_or(0));
      RefreshShownTree();
      CallHandler(element.handler, descriptor,
                  kind == HoverSwitchElement ? BoundValue::Number(0) : BoundValue());
      return;
    case EditedYear:
    case EditedMonth:
    case EditedDay:
    case EditedHour:
    case EditedMinute:
    case EditedSecond:
      SetEditedDateField(kind, static_cast<uint16_t>(value.number().value_or(0)));
      CorrectEditedDate(kind);
      CallHandler(element.event_handler, descriptor, BoundValue::Number(0));
      return;
    case FanCurveElement:
    case FanPointerElement:
      CallHandler(element.event_handler, descriptor, value);
      return;
    case NotifyingElement:
    case EditedBootOrder:
    case TileOrder:
    case StaticText:  // The buttons of the popups.
      CallHandler(element.handler, descriptor, value);
      return;
    case BootItem:
      BootKeepingScreen(std::nullopt, [&] { return BootMenuItem(element.number, ItemOrder::BootOrder); });
      if (gCurrentPageRoot) ActivatePage(gCurrentPageRoot, gCurrentFocus);
      CallHandler(element.handler, descriptor);
      return;
    default:
      return;
  }
}

// Esc on a page of the Advanced frame: up to the parent page, or out of setup from a top page.
void LeavePage() {
  const PageRecord* page =
      gCurrentTab && gCurrentTab->descriptor ? GetPageRecord(gCurrentTab->descriptor->page) : nullptr;
  if (!page || page->parent == kRootPage) {
    if (gDialogOpen) EndDialog(true);
    if (gCurrentPageRoot) ActivatePage(gCurrentPageRoot, gCurrentFocus);
  }
  constexpr PageNumber kFirstNestedParent = 2;
  if (gShortTitlePath && gTitlePathLevelLimit == 1) {
    if (const PageRecord* main = FindSetupPageById(kMainPageFormId)) {
      OpenAdvancedPage(main->number);
      return;
    }
  }
  if (page && page->parent >= kFirstNestedParent) {
    OpenAdvancedPage(page->parent);
    return;
  }
  ShowConfirmPopup(kExitWithoutSavingText, ConfirmAction::ExitWithoutSaving);
}

void BackToCurrentPage() {
  if (gCurrentPageRoot) ActivatePage(gCurrentPageRoot, gCurrentFocus);
}

// Elements whose event handler answers Esc; a page's tick must not reach it.
bool HearsEscInHandler(ElementKind kind) {
  using enum ElementKind;
  return kind == KeyListElement1 || kind == KeyListElement2 || kind == CancelListElement ||
         kind == CancelElement1 || kind == CancelElement2;
}

void Cancel(GuiNodeDescriptor& descriptor) {
  using enum ElementKind;
  // Whichever of its elements hears Esc, the dialog's texts must go with it.
  if (gPasswordDialogRoot && gShownTree == gPasswordDialogRoot.get()) return ClosePasswordDialog();
  if (descriptor.IsEngineItem() && descriptor.control &&
      (descriptor.control->type == ControlType::Date || descriptor.control->type == ControlType::Time))
    RefreshCurrentPage();
  if (HearsEscInHandler(descriptor.kind) && descriptor.IsVendor()) {
    CallHandler(descriptor.vendor.event_handler, descriptor);
    return;
  }
  switch (descriptor.kind) {
    case LeavableList:
      if (descriptor.vendor.list_callback) descriptor.vendor.list_callback(descriptor, kListLeft);
      return;
    case BootOrderEditor:
      ShowConfirmPopup(kSaveAndExitText, ConfirmAction::StoreBootOrder);
      return;
    case FrontPageReturn:
      ShowConfirmPopup(kSaveAndExitText, ConfirmAction::ToFrontPage);
      return;
    case AdvancedRoot:
      LeavePage();
      return;
    case DialogElement:
    case DialogKeyElement:
    case FilledList:
    case IndexList:
    case PopupRoot:
    case ToolPageRoot:
      if (gDialogOpen)
        EndDialog(true);
      else
        BackToCurrentPage();
      return;
    default:
      break;
  }
  if (gOptionPopupRoot && gShownTree == gOptionPopupRoot.get()) {
    EndDialog(true);
    BackToCurrentPage();
  }
}

void Tick(GuiNodeDescriptor& descriptor, const WidgetEvent& event) {
  if (event.detail == EventDetail::PickerOpened) gTimedRefreshEnabled = false;
  if (event.detail == EventDetail::PickerClosed) gTimedRefreshEnabled = true;
  if (gAdvancedFrameRoot && gShownTree == gAdvancedFrameRoot.get()) {
    if (descriptor.kind == ElementKind::AdvancedRoot && gTimedRefreshEnabled && gCurrentTab) {
      if (RefreshTimedQuestions(*gCurrentTab) && gCurrentPageRoot) RefreshNodeTree(*gCurrentPageRoot);
    } else if (descriptor.kind == ElementKind::MonitorPanel) {
      MonitorPanelTick(descriptor);
    }
    return;
  }
  if (descriptor.IsVendor() && !HearsEscInHandler(descriptor.kind))
    CallHandler(descriptor.vendor.event_handler, descriptor);
}

void FocusValueAfterText(const GuiNodeDescriptor& descriptor) {
  if (!descriptor.IsEngineItem()) return;
  GuiNode* node = NodeOf(descriptor);
  if (!node || !node->parent || !node->parent->descriptor ||
      node->parent->descriptor->kind != ElementKind::RowGroup)
    return;
  if (CView* next = CView::FindNextFocusable(node->view.get())) GetGuiApplication().SetFocusView(next);
}

void UnusedKey(GuiNodeDescriptor* descriptor, WidgetEvent& event) {
  if (descriptor && descriptor->IsEngineItem() && descriptor->control &&
      descriptor->control->type == ControlType::Password) {
    const bool taken = (event.character >= kFirstPrintable && event.character <= kLastPrintable) ||
                       event.action == UiAction::Backspace;
    if (!taken) {
      event.character = kRefusedCharacter;
    } else if (gPasswordDialogRoot && gShownTree == gPasswordDialogRoot.get()) {
      TypeIntoPasswordEntry(*gPasswordDialogRoot, *descriptor, event.character, event.action);
      return;
    }
  }
  if (descriptor && descriptor->IsVendor()) {
    switch (descriptor->kind) {
      case ElementKind::DialogKeyElement:
      case ElementKind::KeyListElement1:
      case ElementKind::KeyListElement2:
        CallHandler(descriptor->vendor.event_handler, *descriptor);
        return;
      default:
        break;
    }
  }
  const KeyRecord& key = GetGuiApplication().GetKeyRecord();
  if (!gDialogOpen || key.scan_code == efi::ScanCode::F12) DispatchSetupHotKey(key);
}

}  // namespace

std::optional<uint16_t> BoundedSettingLimit(ElementKind kind) {
  const auto code = static_cast<uint32_t>(kind);
  if (code < static_cast<uint32_t>(ElementKind::FirstBoundedSetting) ||
      code > static_cast<uint32_t>(ElementKind::LastBoundedSetting))
    return std::nullopt;
  return std::ranges::count(kSmallSettings, code) != 0 ? kSmallSettingLimit : kSettingLimit;
}

uint16_t BoundedSetting(ElementKind kind) {
  if (!BoundedSettingLimit(kind)) return 0;
  return gBoundedSettings[static_cast<uint32_t>(kind) -
                          static_cast<uint32_t>(ElementKind::FirstBoundedSetting)];
}

void SetBoundedSetting(ElementKind kind, uint64_t value) {
  const std::optional<uint16_t> limit = BoundedSettingLimit(kind);
  if (!limit) return;
  gBoundedSettings[static_cast<uint32_t>(kind) - static_cast<uint32_t>(ElementKind::FirstBoundedSetting)] =
      static_cast<uint16_t>(std::min<uint64_t>(value, *limit));
}

bool IsTextEntryKind(ElementKind kind) {
  using enum ElementKind;
  return kind == TextEntry || kind == TextEntry2 || kind == TextEntry3 || kind == TextEntry4;
}

void CorrectEditedDate(ElementKind field) {
  efi::Time& date = gEditedDate;
  constexpr uint8_t kLastMonth = 12;
  constexpr uint8_t kLastHour = 23;
  constexpr uint8_t kLastMinute = 59;
  switch (field) {
    case ElementKind::EditedYear:
      date.year = std::clamp(date.year, kTypedYearMinimum, kTypedYearMaximum);
      // 29 February would otherwise stay in a year without it, and the clock would refuse the date.
      date.day = std::min<uint8_t>(date.day, static_cast<uint8_t>(GetDaysInMonth(date.year, date.month)));
      break;
    case ElementKind::EditedMonth:
      date.month = std::clamp<uint8_t>(date.month, 1, kLastMonth);
      date.day = std::min<uint8_t>(date.day, static_cast<uint8_t>(GetDaysInMonth(date.year, date.month)));
      break;
    case ElementKind::EditedDay:
      date.day =
          std::clamp<uint8_t>(date.day, 1, static_cast<uint8_t>(GetDaysInMonth(date.year, date.month)));
      break;
    case ElementKind::EditedHour:
      if (date.hour > kLastHour) date.hour = 0;
      break;
    case ElementKind::EditedMinute:
      if (date.minute > kLastMinute) date.minute = 0;
      break;
    case ElementKind::EditedSecond:
      if (date.second > kLastMinute) date.second = 0;
      break;
    default:
      break;
  }
}

void OnWidgetEvent(CallbackContext* context, WidgetEvent& event) {
  GuiNodeDescriptor* descriptor = DescriptorOf(context);
  switch (event.code) {
    case WidgetEventCode::Activated:
      if (!descriptor) return;
      if (descriptor->IsEngineItem())
        EnterEngineItem(*descriptor, event.value);
      else if (descriptor->IsVendor())
        EnterVendorElement(*descriptor, event.detail == EventDetail::OpenItem
                                            ? BoundValue::Number(kListOpenItem)
                                            : event.value);
      return;
    case WidgetEventCode::Cancelled:
      if (descriptor) Cancel(*descriptor);
      return;
    case WidgetEventCode::Timer:
      if (descriptor) Tick(*descriptor, event);
      return;
    case WidgetEventCode::FocusWithin:
      if (!descriptor) return;
      if (descriptor->kind == ElementKind::RowGroup && descriptor->group_handler)
        descriptor->group_handler(*descriptor, event.detail == EventDetail::Left);
      else if (descriptor->kind == ElementKind::ListElement && descriptor->vendor.list_callback)
        descriptor->vendor.list_callback(*descriptor,
                                         event.detail == EventDetail::Left ? kListLeft : kListFill);
      return;
    case WidgetEventCode::FocusGained:
    case WidgetEventCode::FocusLost:
      if (descriptor && descriptor->kind == ElementKind::FanCurveElement)
        CallHandler(descriptor->vendor.event_handler, *descriptor, event.value);
      return;
    case WidgetEventCode::PointerEntered:
    case WidgetEventCode::PointerLeft: {
      if (!descriptor) return;
      const BoundValue left =
          BoundValue::Number(event.code == WidgetEventCode::PointerLeft ? kPointerWent : kPointerCame);
      if (descriptor->kind == ElementKind::FanPointerElement)
        CallHandler(descriptor->vendor.event_handler, *descriptor, left);
      if (descriptor->kind == ElementKind::HoverSwitchElement)
        CallHandler(descriptor->vendor.handler, *descriptor, left);
      return;
    }
    case WidgetEventCode::FocusMoved:
      gCurrentFocus = DescriptorOf(event.focused);
      return;
    case WidgetEventCode::EditStarted:
      if (descriptor && descriptor->IsVendor() && descriptor->kind >= ElementKind::EditedYear &&
          descriptor->kind <= ElementKind::EditedSecond)
        CallHandler(descriptor->vendor.event_handler, *descriptor);
      return;
    case WidgetEventCode::TextClicked:
      if (descriptor) FocusValueAfterText(*descriptor);
      return;
    case WidgetEventCode::Key:
      UnusedKey(descriptor, event);
      return;
  }
}

bool HandleControlActivate(ControlRecord& control, GuiNodeDescriptor& descriptor) {
  const std::optional<SpecialCondition> special = FindConditionQuestionOpcode(control);
  if (!special || special->value == kNoCompareValue) return false;
  const SpecialControlRecord& record = *special->record;
  const uint16_t value = special->value;
  const auto boots_allowed = [] {
    if (gResetPending) {
      ShowConfirmPopup(kSaveAndResetText, ConfirmAction::SaveAndReset);
      return false;
    }
    return !gSetupOnly;
  };
  const auto after_boot = [](Status status) {
    if (gCurrentPageRoot) {
      UpdateNodeDisplayTexts(*gCurrentPageRoot);
      RefreshNodeTree(*gCurrentPageRoot);
      ActivatePage(gCurrentPageRoot, gCurrentFocus);
    }
    if (IsError(status)) ShowConfirmPopup(kSecureBootWarningText, ConfirmAction::Dismiss);
    return true;
  };

  if (record.flags.Has(SpecialFlag::HasAction)) {
    switch (record.action) {
      case SpecialAction::BootItem:
        if (!boots_allowed()) return true;
        return after_boot(BootKeepingScreen(PointerHandOver::Stop,
                                            [&] { return BootMenuItem(value, ItemOrder::BootOrder); }));
      case SpecialAction::BuiltIn:
        if (std::ranges::count(kBuiltInsOverPage, value) != 0) {
          BackToCurrentPage();
          if (gOptionPopupRoot) BindOptionPopupList(*gOptionPopupRoot, descriptor);
        }
        RunExitMenuItem(value);
        return true;
      case SpecialAction::NotifyDriver:
        NotifyDriverQuestionChanged(control.hii_handle, control.question_id, value);
        return false;
      case SpecialAction::LegacyDevices:
        SelectLegacyBootOption(value);
        if (gCurrentLegacyOption)
          WriteQuestionNumber(var::kSelectedBootOption, 0, sizeof(uint16_t), gCurrentLegacyOption->number);
        return false;
      case SpecialAction::DriveSecurity: {
        HddSecurityStatus status{};
        ReadQuestionValue(var::kDriveSecurity, 0, MutableBytesOf(status));
        GetHddSecurityStatus(status, value);
        WriteQuestionValue(var::kDriveSecurity, 0, BytesOf(status));
        return false;
      }
      case SpecialAction::DriverHealth:
        UpdateDriverHealthCount(value);
        return false;
      case SpecialAction::ControllerHealth:
        ProcessDriverHealthItem(control, value);
        return false;
      default:
        return false;
    }
  }
  const bool boots_file = record.flags.Has(SpecialFlag::BootFirmwareFile);
  const bool boots_path = record.flags.Has(SpecialFlag::BootPath);
  if (!boots_file && !boots_path) return false;
  if (!boots_allowed()) return true;
  return after_boot(BootKeepingScreen(PointerHandOver::Stop, [&] {
    Status status = Status::NotFound;
    if (boots_file) status = BootFirmwareVolumeFile(record.guid);
    if (boots_path && IsError(status)) {
      std::u16string_view paths = record.paths;
      while (IsError(status) && !paths.empty()) {
        const size_t bar = paths.find(u'|');
        status = BootFilePathOnAnyVolume(paths.substr(0, bar));
        paths = bar == paths.npos ? std::u16string_view() : paths.substr(bar + 1);
      }
    }
    return status;
  }));
}

void ReactivateCurrentPage(CallbackContext* focus) {
  if (gCurrentPageRoot) ActivatePage(gCurrentPageRoot, DescriptorOf(focus));
}

}  // namespace foyer
