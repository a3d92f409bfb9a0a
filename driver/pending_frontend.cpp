// The front end is not linked yet: what the engine asks of it is only logged.
#include "engine/upcalls.h"
#include "platform/uefi/log.h"
#include "toolkit/upcalls.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

Status RunGraphicalSetup() {
  Missing(__func__);
  return Status::NotFound;
}

void PromptSaveAndExit() { Missing(__func__); }
void PromptExitWithoutSaving() { Missing(__func__); }
void PromptResetWithoutSaving() { Missing(__func__); }
void LeaveCurrentForm() { Missing(__func__); }
void HotKeyGeneralHelp() { Missing(__func__); }
void HotKeyLoadPrevious() { Missing(__func__); }
void HotKeyMyFavorite() { Missing(__func__); }
void HotKeyLedPopup() { Missing(__func__); }
void HotKeyLoadDefaults() { Missing(__func__); }
void HotKeyFanPage() { Missing(__func__); }
void HotKeyToggleMode() { Missing(__func__); }
void HotKeyBootMenu() { Missing(__func__); }
void HotKeySearch() { Missing(__func__); }
void HotKeySaveReview() { Missing(__func__); }
void HotKeyScreenCapture() { Missing(__func__); }
void HotKeyEscape() { Missing(__func__); }
void BuildAdvancedPageRows(size_t, size_t) { Missing(__func__); }
void RemovePageNode(size_t) { Missing(__func__); }
void OpenAdvancedPage(size_t) { Missing(__func__); }
void ReactivateCurrentPage(CallbackContext*) { Missing(__func__); }
void ReactivateAfterLanguageChange() { Missing(__func__); }
void OnPointerImageStarted() { Missing(__func__); }

}  // namespace foyer
