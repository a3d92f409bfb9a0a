#pragma once

#include <optional>

#include "platform/uefi/event.h"
#include "platform/uefi/status.h"

namespace foyer {

// Owns the machine from the boot manager's call until an operating system starts: waits for hot keys, enters
// setup when asked, boots BootNext and BootOrder, and comes back to setup when nothing boots. It returns only
// to hand a fast boot back to the boot manager, or from a call within a call, which just enters setup.
Status PostHandshake();

// How long POST waits for hot keys, from the boot timeout variable; none when it waits until a key comes. A
// variable that is missing or too short to hold the seconds is written with the default.
std::optional<Duration> ReadHotKeyWait();

}  // namespace foyer
