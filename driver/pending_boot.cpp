// The front end and the update tools are not linked yet: what the boot menu and the vendor services ask of
// them is only logged.
#include "platform/uefi/log.h"
#include "post_boot/upcalls.h"

namespace foyer {
namespace {

Status Missing(const char* name) {
  Log("Foyer: no front end for %a", name);
  return Status::Unsupported;
}

}  // namespace

void SignalSetupEnter() { Missing(__func__); }
void SaveSetupScreen() { Missing(__func__); }
void RestoreSetupScreen() { Missing(__func__); }
void SuspendSetupPointer() { Missing(__func__); }
void ResumeSetupPointer() { Missing(__func__); }
void ActivateBlankPage() { Missing(__func__); }
Status ShowOptionMessageBox(HiiHandle, StringId, StringId, PostMenuItem*, uint16_t, uint16_t*) {
  return Missing(__func__);
}
Status RefreshDriveList() { return Missing(__func__); }
void FreeDriveList() { Missing(__func__); }

}  // namespace foyer
