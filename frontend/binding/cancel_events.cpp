#include "frontend/binding/cancel_events.h"

#include "engine/model/model.h"
#include "engine/upcalls.h"
#include "frontend/binding/event_targets.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"
#include "toolkit/widgets/options/option_choice.h"

namespace foyer {
namespace {

// Esc on a page of the Advanced frame: up to the parent page, or out of setup from a top page.
void LeavePage() {
  SetupRun& run = CurrentRun();
  const PageRecord* page = run.gCurrentTab && run.gCurrentTab->descriptor
                               ? GetPageRecord(run.gCurrentTab->descriptor->page)
                               : nullptr;
  if (!page || page->parent == kRootPage) {
    if (gDialogOpen) EndDialog(true);
    if (run.gCurrentPageRoot) ActivatePage(run.gCurrentPageRoot, run.gCurrentFocus);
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

}  // namespace

bool HearsEscInHandler(ElementKind kind) {
  using enum ElementKind;
  return kind == KeyReceiver || kind == EscReceiver;
}

void CancelElement(GuiNodeDescriptor& descriptor) {
  using enum ElementKind;
  // Whichever of its elements hears Esc, the dialog's texts must go with it.
  SetupRun& run = CurrentRun();
  if (run.gPasswordDialogRoot && gShownTree == run.gPasswordDialogRoot.get()) return ClosePasswordDialog();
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
    case FrameRoot:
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
  if (run.gOptionPopupRoot && gShownTree == run.gOptionPopupRoot.get()) {
    EndDialog(true);
    BackToCurrentPage();
  }
}

}  // namespace foyer
