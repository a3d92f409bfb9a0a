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

Status RefreshDriveList() { return Missing(__func__); }
void FreeDriveList() { Missing(__func__); }
void RunUserProfilePage(UserProfileCallback) { Missing(__func__); }

}  // namespace foyer
