// What the dialogs need of the later screens, until those are merged: each only says in the log that it is
// missing.
#include "frontend/setup_state.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no front end for %a", name); }

}  // namespace

void StartUpdateTool() { Missing(__func__); }

}  // namespace foyer
