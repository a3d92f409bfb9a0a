// The front end is not linked yet: what the engine asks of it is only logged.
#include "engine/upcalls.h"
#include "platform/uefi/log.h"
#include "toolkit/upcalls.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

void HotKeyMyFavorite() { Missing(__func__); }
void HotKeyLedPopup() { Missing(__func__); }
void HotKeyFanPage() { Missing(__func__); }
void HotKeyBootMenu() { Missing(__func__); }
void HotKeySearch() { Missing(__func__); }
void HotKeyScreenCapture() { Missing(__func__); }
void RemovePageNode(size_t) { Missing(__func__); }
void ReactivateCurrentPage(CallbackContext*) { Missing(__func__); }
void ReactivateAfterLanguageChange() { Missing(__func__); }
void OnPointerImageStarted() { Missing(__func__); }

}  // namespace foyer
