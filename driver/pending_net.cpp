#include "update/internet_update.h"

namespace foyer {

bool EnsureNetworkStack() { return false; }
void StartInternetUpdate() {}

}  // namespace foyer
