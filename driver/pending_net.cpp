// The download stack is not linked yet: what the update tool asks of it is only logged.
#include "platform/uefi/log.h"
#include "update/internet_update.h"

namespace foyer {
namespace {

void Missing(const char* name) { Log("Foyer: no download stack for %a", name); }

}  // namespace

bool EnsureNetworkStack() {
  Missing(__func__);
  return false;
}

void StartInternetUpdate() { Missing(__func__); }

}  // namespace foyer
