#include "frontend/run/page_set_start.h"

#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/upcalls.h"
#include "engine/values/default_caches.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/board_specific/board_info.h"
#include "frontend/dialogs/confirm_popup.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/advanced_rows.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/summary_page.h"
#include "frontend/run/setup_run.h"
#include "frontend/setup_state.h"
#include "frontend/tools/favorites_page.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/log.h"
#include "post_boot/post/post_state.h"
#include "post_boot/upcalls.h"
#include "post_boot/vendor_var_cache.h"
#include "toolkit/input/mouse_support.h"

namespace foyer {
namespace {

// The forms read this store to learn of a pending reset; each start clears it.
constexpr uint16_t kNoPendingReset = 0;
// A parent below this number is the root form or none: the page is a top page.
constexpr PageNumber kFirstNestedParent = 2;

bool StartEngine() {
  gEnterSetup = false;
  SignalSetupEnter();
  if (const Status status = ReloadSetupVariables(); IsError(status)) {
    Log("Foyer: the setup values did not load: %r", status);
    FreeStoredVariableSnapshot();
    return false;
  }
  if (gEntryLanguage.empty()) gEntryLanguage = std::string(CurrentLanguage());
  HookSetupStarting();
  HookSetupInitDone();
  if (const std::optional<VariableIndex> reset_store = FindVarStoreF017())
    WriteQuestionValue(*reset_store, 0, BytesOf(kNoPendingReset));
  if (!gValueSnapshot.exists()) gValueSnapshot = gWorkingValues;

  InitBoardInfo();
  BuildAdvancedFrame();
  PutOffKzPage();
  if (ReadVariableAs<uint8_t>(kFavoritesClearedVariable).value_or(0) == 0) SeedDefaultFavorites();
  LoadFavorites();
  return true;
}

}  // namespace

bool StartSetupPages() {
  if (const auto item = ReadVariableByte(kBoardItemVariable, ToUnderlying(BoardItem::HideBranding)))
    gBoardItemFlag = *item;
  ActivateBlankPage();
  SetupRun& run = CurrentRun();
  if (!run.gEngineStarted && !StartEngine()) return false;
  run.gEngineStarted = true;
  ShowLanguageName();
  if (!run.gAdvancedFrameRoot || !ShowStartPage()) return false;

  if (setup_layout::kStartPage.In(FindCachedVariable(kSetupVariable)).value_or(0) != 0) ShowKzMode();
  return true;
}

bool LeaveShownForm() {
  const PageRecord* page = GetPageRecord(gCurrentPageNumber);
  if (!page || !page->hii_handle || !FindPageTabNode(page->number)) return false;
  if (page->parent >= kFirstNestedParent && page->parent != FrameState().gRootPageNumber) {
    OpenPageByNumber(page->parent);
    return false;
  }
  ShowConfirmPopup(kExitWithoutSavingText, ConfirmAction::LeaveAdvancedFrame);
  return true;
}

void LeaveCurrentForm() { LeaveShownForm(); }

void RestoreEntryState() {
  if (gDriverCursorShown) StopMouseCursor();
  if (!gEntryLanguage.empty() && gEntryLanguage != CurrentLanguage()) {
    gCurrentLanguage = gEntryLanguage;
    RefreshFrontWindowTexts();
  }
}

}  // namespace foyer
