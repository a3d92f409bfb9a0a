// The package queue is not linked yet, so nothing is ever queued.
#include "engine/forms/package_queue.h"

bool foyer::ProcessPackageNotifyQueue() { return false; }
