// Forms packages that come, go or are replaced while setup runs. The HII database reports them at any moment,
// so they are only queued; the main loop applies them between two frames.
#pragma once

#include "platform/uefi/status.h"

namespace foyer {

// ParseDynamicFormSets and FreeDynamicFormSets call these.
Status RegisterPackageNotifications();
void UnregisterPackageNotifications();

// Applies what is queued, oldest first, and says whether there was anything. Cheap when there is not. Does
// nothing when called from within itself.
bool ProcessPackageNotifyQueue();

// Forgets what is queued.
void DropPackageNotifyQueue();

// Makes the last removal final: its pages can no longer come back under their old numbers. Unsupported before
// ParseDynamicFormSets.
Status ApplyPendingPackageChanges();

}  // namespace foyer
