// What the dialogs need of the later screens, until those are merged: each only says in the log that it is
// missing.
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

// ---- The run and later screens.

void SaveFpLayoutOrder() { Missing(__func__); }
void SaveFavourites() { Missing(__func__); }
void ApplyKzTuningMode() { Missing(__func__); }
void StoreKzBootOrder() { Missing(__func__); }
void ReloadKzPage() { Missing(__func__); }
void RememberOcSettings() { Missing(__func__); }
void StoreDialogDrivePassword() { Missing(__func__); }
void ReopenPasswordDialog() { Missing(__func__); }
void StartUpdateTool() { Missing(__func__); }

}  // namespace foyer
