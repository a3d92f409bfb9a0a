#include "frontend/dialogs/confirm_popup.h"

#include <algorithm>
#include <utility>

#include "engine/forms/form_sets.h"
#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/setup_actions.h"
#include "engine/values/user_defaults.h"
#include "engine/values/value_cache.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/dialogs/popup_look.h"
#include "frontend/dialogs/popup_tree.h"
#include "frontend/dialogs/save_review.h"
#include "frontend/nodes/style_sheet.h"
#include "frontend/run/page_set_start.h"
#include "frontend/setup_state.h"
#include "frontend/upcalls.h"
#include "platform/uefi/boot_names.h"
#include "platform/uefi/log.h"
#include "platform/uefi/variable.h"
#include "post_boot/boot/launch.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "toolkit/app/application.h"

namespace foyer {
namespace {

using namespace style;

// The texts and the buttons, which the message box fills as well.
enum class Role : uint32_t { Title, Message, FirstButton, SecondButton };
[[maybe_unused]] void RoleBlock(Role) {}

constexpr MessageTextRecord kLoadPreviousText = {str::kLoadPreviousTitle, str::kLoadPreviousQuestion};
constexpr MessageTextRecord kLoadDefaultsText = {str::kLoadDefaultsTitle, str::kLoadDefaultsQuestion};
constexpr MessageTextRecord kSaveValuesText = {str::kSaveValuesTitle, str::kSaveValuesQuestion};
constexpr MessageTextRecord kResetWithoutSavingText = {str::kResetWithoutSavingTitle,
                                                       str::kResetWithoutSavingQuestion};
constexpr MessageTextRecord kSaveUserDefaultsText = {str::kSaveUserDefaultsTitle, str::kSaveValuesQuestion};
constexpr MessageTextRecord kRestoreUserDefaultsText = {str::kRestoreUserDefaultsTitle,
                                                        str::kRestoreUserDefaultsQuestion};
constexpr MessageTextRecord kGeneralHelpText = {str::kGeneralHelpTitle, str::kGeneralHelpText};

// Where the shell that the exit page starts (kShellFileGuid) is looked for when the firmware volumes lack it.
constexpr char16_t kRemovableMediaLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

// Both buttons carry out the action that the popup was last opened with.
ConfirmAction gConfirmAction = ConfirmAction::Dismiss;

void OnOk(GuiNodeDescriptor&, const BoundValue&) { RunConfirmAction(gConfirmAction); }
void OnCancel(GuiNodeDescriptor&, const BoundValue&) { CancelConfirmAction(gConfirmAction); }

using enum WidgetType;

// The Cancel row stands last, so that a one-button popup is the table without it.
const GuiNodeTemplate kConfirmTable[] = {
    popup::RootRow(FocusPageContainer, {}, ConfirmElement::Root, ElementKind::PopupRoot),
    popup::PartRow(TwoLayerButton, {}, {}, ConfirmElement::Backdrop),
    popup::PartRow(TwoLayerButton, {}, {}, ConfirmElement::Panel),
    popup::TextRow({}, Role::Title, ConfirmElement::Title),
    popup::TextRow({}, Role::Message, ConfirmElement::Message),
    popup::ButtonRow({}, Role::FirstButton, ConfirmElement::Ok, str::kOk, OnOk),
    popup::ButtonRow({}, Role::SecondButton, ConfirmElement::Cancel, str::kCancel, OnCancel),
};
constexpr size_t kSingleButtonRows = std::size(kConfirmTable) - 1;

// A band across the middle of the darkened screen: the title, the question below it, the buttons at the foot
// on the right. The question reaches down to the buttons, so that the longest of them, the general help, fits
// a screen of 600 lines too.
constexpr int kBandTop = 214;
constexpr int kBandHeight = 365;
constexpr int kTitleTop = 224;
constexpr int kQuestionTop = 262;
constexpr int kTextLeft = 225;
constexpr int kTextWidth = 600;
constexpr int kButtonTop = 534;
constexpr int kQuestionGap = 3;
constexpr int kOkLeft = 520;
constexpr int kCancelLeft = 660;
constexpr int kSingleOkLeft = (kDesignWidth - popup::kButtonWidth) / 2;

constexpr auto kConfirmFrame = JoinSheets(                                                        //
    Place(ConfirmElement::Root, 0, 0, kDesignWidth, kDesignHeight),                               //
    popup::Backdrop(ConfirmElement::Backdrop),                                                    //
    popup::Panel(ConfirmElement::Panel, kBandTop, kBandHeight),                                   //
    popup::Text(ConfirmElement::Title, kTextLeft, kTitleTop, kTextWidth, 32, theme::kTitleFont),  //
    popup::Text(ConfirmElement::Message, kTextLeft, kQuestionTop, kTextWidth,
                kButtonTop - kQuestionGap - kQuestionTop, theme::kMessageFont));

constexpr auto kConfirmSheet = JoinSheets(kConfirmFrame,                                           //
                                          popup::Button(ConfirmElement::Ok, kOkLeft, kButtonTop),  //
                                          popup::Button(ConfirmElement::Cancel, kCancelLeft, kButtonTop));
constexpr auto kSingleButtonSheet =
    JoinSheets(kConfirmFrame, popup::Button(ConfirmElement::Ok, kSingleOkLeft, kButtonTop));

bool IsShown(const std::unique_ptr<GuiNode>& page) {
  return page && CurrentRun().gCurrentPageRoot == page.get();
}

void ActivateCurrentPage() { ActivatePage(CurrentRun().gCurrentPageRoot, CurrentRun().gCurrentFocus); }

void ActivateFrontPage() {
  SetupRun& run = CurrentRun();
  GuiNode* front_page = run.gFrontPageRoot.get();
  run.gCurrentPageRoot = front_page;
  run.gCurrentFocus = front_page ? front_page->descriptor.get() : nullptr;
  ActivateCurrentPage();
}

// Takes the stored values back. A reset that values stored earlier in this run need still follows.
void DiscardKeepingSavedReset() {
  const bool needed = gSavedInRun && gResetPending;
  DiscardChanges();
  gResetPending = needed;
  gDraggedBootOrder.reset();
}

void SaveAndLeave(bool reset) {
  SaveFpLayoutOrder();
  if (IsShown(CurrentRun().gKzPageRoot)) {
    ApplyKzTuningMode();
    StoreKzBootOrder();
  }
  SaveSetupChanges();
  if (reset) gResetPending = true;
  LeaveSetup();
}

struct ExitMenuItem {
  uint64_t id;
  void (*run)();
};

constexpr uint64_t kUpdateToolItem = 0x27;
const ExitMenuItem kExitMenu[] = {
    {kUpdateToolItem, StartUpdateTool},
    {1, PromptSaveAndExit},
    {2, PromptExitWithoutSaving},
    {9, OpenSaveReview},
    {10, PromptResetWithoutSaving},
    {3, PromptSaveValues},
    {4, PromptLoadPrevious},
    {5, PromptLoadDefaults},
    {6, PromptSaveUserDefaults},
    {7, PromptRestoreUserDefaults},
};

}  // namespace

void BuildConfirmPopup(bool single_button) {
  const std::span<const GuiNodeTemplate> table(kConfirmTable,
                                               single_button ? kSingleButtonRows : std::size(kConfirmTable));
  RebuildPopup(CurrentRun().gConfirmPopupRoot, table,
               single_button ? StyleSheet(kSingleButtonSheet) : StyleSheet(kConfirmSheet));
}

void SetConfirmPopup(const MessageTextRecord& record, StringId first_button, StringId second_button,
                     ConfirmAction action) {
  if (!CurrentRun().gConfirmPopupRoot) BuildConfirmPopup();
  GuiNode& root = *CurrentRun().gConfirmPopupRoot;
  if (!root.descriptor || root.descriptor->kind != ElementKind::PopupRoot) return;
  SetElementText(root, Role::Title, record.title);
  SetElementText(root, Role::Message, record.message);
  SetElementText(root, Role::FirstButton, first_button);
  SetElementText(root, Role::SecondButton, second_button);
  gConfirmAction = action;
}

void SetConfirmPopup(const MessageTextRecord& record, ConfirmAction action) {
  SetConfirmPopup(record, str::kOk, str::kCancel, action);
}

ConfirmPopupContent GetConfirmPopupContent() {
  ConfirmPopupContent content{.action = gConfirmAction};
  GuiNode* popup = CurrentRun().gConfirmPopupRoot.get();
  if (!popup) return content;
  const auto token = [popup](Role element_role) -> StringId {
    const GuiNode* node = FindNodeByRole(*popup, element_role);
    return node && node->descriptor ? node->descriptor->vendor.token : 0;
  };
  content.record = {token(Role::Title), token(Role::Message)};
  content.first_button = token(Role::FirstButton);
  content.second_button = token(Role::SecondButton);
  content.single_button = !FindNodeByRole(*popup, Role::SecondButton);
  return content;
}

void RestoreConfirmPopup(const ConfirmPopupContent& content) {
  BuildConfirmPopup(content.single_button);
  SetConfirmPopup(content.record, content.first_button, content.second_button, content.action);
}

void ShowConfirmPopup(const MessageTextRecord& record, ConfirmAction action) {
  // A driver may ask for an exit between runs, when there is nothing to ask over.
  if (!SetupRun::Active()) return;
  SetConfirmPopup(record, action);
  ActivatePage(CurrentRun().gConfirmPopupRoot.get(), nullptr);
}

void PromptSaveAndExit() { ShowConfirmPopup(kSaveAndExitText, ConfirmAction::SaveAndExit); }
void PromptExitWithoutSaving() { ShowConfirmPopup(kExitWithoutSavingText, ConfirmAction::ExitWithoutSaving); }
void PromptResetWithoutSaving() {
  ShowConfirmPopup(kResetWithoutSavingText, ConfirmAction::ResetWithoutSaving);
}
void PromptSaveValues() { ShowConfirmPopup(kSaveValuesText, ConfirmAction::SaveValues); }
void PromptLoadPrevious() { ShowConfirmPopup(kLoadPreviousText, ConfirmAction::LoadPrevious); }
void PromptLoadDefaults() { ShowConfirmPopup(kLoadDefaultsText, ConfirmAction::LoadDefaults); }
void PromptSaveUserDefaults() { ShowConfirmPopup(kSaveUserDefaultsText, ConfirmAction::SaveUserDefaults); }
void PromptRestoreUserDefaults() {
  ShowConfirmPopup(kRestoreUserDefaultsText, ConfirmAction::RestoreUserDefaults);
}

void OpenSaveReview() {
  BuildSaveReviewPopup();
  GuiNode* ok = FindNodeById(*CurrentRun().gSaveReviewRoot, SaveReviewElement::FirstButton);
  ActivatePage(CurrentRun().gSaveReviewRoot.get(), ok ? ok->descriptor.get() : nullptr);
}

// ---- Hot keys.

// Esc on a page of the Advanced frame goes up one level; on a top page it asks whether to leave setup.
void HotKeyEscape() {
  SetupRun& run = CurrentRun();
  if (!IsShown(run.gAdvancedFrameRoot)) return ActivateCurrentPage();
  const PageRecord* page = run.gCurrentTab && run.gCurrentTab->descriptor
                               ? GetPageRecord(run.gCurrentTab->descriptor->page)
                               : nullptr;
  constexpr PageNumber kFirstNestedParent = 2;
  if (page && page->parent >= kFirstNestedParent) return LeaveCurrentForm();
  PromptExitWithoutSaving();
}

void HotKeySaveReview() {
  StoreKzBootOrder();
  if (IsShown(CurrentRun().gAdvancedFrameRoot) || IsShown(CurrentRun().gKzPageRoot)) OpenSaveReview();
}

void HotKeyLoadPrevious() {
  if (IsShown(CurrentRun().gAdvancedFrameRoot)) PromptLoadPrevious();
}

void HotKeyLoadDefaults() {
  if (IsShown(CurrentRun().gAdvancedFrameRoot) || IsShown(CurrentRun().gKzPageRoot)) PromptLoadDefaults();
}

void HotKeyGeneralHelp() {
  if (IsShown(CurrentRun().gAdvancedFrameRoot)) ShowConfirmPopup(kGeneralHelpText, ConfirmAction::Dismiss);
}

// ---- The actions.

void RunConfirmAction(ConfirmAction action) {
  using enum ConfirmAction;
  switch (action) {
    case SaveAndExit:
    case SaveAndReset:
      return SaveAndLeave(action == SaveAndReset);
    case ExitWithoutSaving:
      DiscardKeepingSavedReset();
      RefreshPageTexts();
      return LeaveSetup();
    case ResetWithoutSaving:
      gResetPending = true;
      return LeaveSetup();
    case SaveValues:
      SaveSetupChanges();
      return ActivateCurrentPage();
    case LoadPrevious:
      DiscardKeepingSavedReset();
      RefreshFrontWindowTexts();
      RefreshPageTexts();
      return ActivateCurrentPage();
    case LoadDefaults:
      HookLoadDefaultsKey(gStdDefaults);
      RememberOcSettings();
      if (IsShown(CurrentRun().gKzPageRoot)) {
        gDraggedBootOrder.reset();
        ReloadKzPage();
      }
      RefreshPageTexts();
      return ActivateCurrentPage();
    case SaveUserDefaults:
      foyer::SaveUserDefaults();
      return ActivateCurrentPage();
    case RestoreUserDefaults:
      foyer::RestoreUserDefaults();
      RefreshPageTexts();
      return ActivateCurrentPage();
    case StoreBootOrder:
      StoreDraggedBootOrder();
      return ActivateFrontPage();
    case LeaveAdvancedFrame:
      DiscardKeepingSavedReset();
      RefreshPageTexts();
      RestoreEntryState();
      gSavedInRun = false;
      return ActivateFrontPage();
    case DrivePassword:
    case PasswordAgain:
      return AnswerPasswordQuestion(action, true);
    case Dismiss:
    case DismissNotice:
    case DismissOther:
      return ActivateCurrentPage();
    case MessageBoxOk:
      return AnswerMessageBox(0);
    case ToFrontPage: {
      GuiNode* front_page = CurrentRun().gFrontPageRoot.get();
      return ActivatePage(front_page, front_page ? front_page->descriptor.get() : nullptr);
    }
    default:
      if (IsError(BootFirmwareVolumeFile(kShellFileGuid))) BootFilePathOnAnyVolume(kRemovableMediaLoader);
      return;
  }
}

void CancelConfirmAction(ConfirmAction action) {
  using enum ConfirmAction;
  switch (action) {
    case StoreBootOrder:
      return ActivatePage(CurrentRun().gBootPriorityBarRoot.get(), nullptr);
    case ToFrontPage:
      return ActivatePage(CurrentRun().gFrontPanelRoot.get(), nullptr);
    case MessageBoxOk:
      return AnswerMessageBox(1);
    case DrivePassword:
    case PasswordAgain:
      return AnswerPasswordQuestion(action, false);
    case SaveAndExit:
    case ExitWithoutSaving:
    case SaveValues:
    case LoadPrevious:
    case LoadDefaults:
    case SaveUserDefaults:
    case RestoreUserDefaults:
    case SaveAndReset:
    case ResetWithoutSaving:
    case LeaveAdvancedFrame:
    case Dismiss:
    case DismissNotice:
    case DismissOther:
      return ActivateCurrentPage();
    default:
      return ActivateFrontPage();
  }
}

void LeaveSetup() {
  gSavedInRun = false;
  if (gResetPending && gSendFormRequest) gBrowserResetRequest = true;
  GetGuiApplication().Quit();
}

bool RunExitMenuItem(uint64_t id) {
  const auto* item = std::ranges::find(kExitMenu, id, &ExitMenuItem::id);
  if (item == std::end(kExitMenu)) return false;
  item->run();
  return true;
}

void StoreDraggedBootOrder() {
  if (!gDraggedBootOrder) return;
  const std::vector<uint16_t> order = *std::exchange(gDraggedBootOrder, std::nullopt);
  const ByteSpan bytes(reinterpret_cast<const uint8_t*>(order.data()), order.size() * sizeof(uint16_t));
  if (const Status status = WriteVariable(kBootOrderVariable, kStoredRuntime, bytes); IsError(status))
    Log("Foyer: the boot order was not stored: %r", status);
}

}  // namespace foyer
