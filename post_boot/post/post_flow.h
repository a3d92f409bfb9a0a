#pragma once

#include <optional>

#include "platform/uefi/event.h"
#include "platform/uefi/status.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The stages that other drivers can watch for.
inline constexpr Guid kWaitBeginsGuid = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
inline constexpr Guid kWaitEndedGuid = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
inline constexpr Guid kSetupReturnedGuid = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;
inline constexpr Guid kFirstBootReturnedGuid = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;

// Owns the machine from the boot manager's call until an operating system starts: waits for hot keys, enters
// setup when asked, boots BootNext and BootOrder, and comes back to setup when nothing boots. It returns only
// to hand a fast boot back to the boot manager, or from a call within a call, which just enters setup.
Status PostHandshake();

// How long POST waits for hot keys, from the boot timeout variable; none when it waits until a key comes. A
// variable that is missing or too short to hold the seconds is written with the default.
std::optional<Duration> ReadHotKeyWait();

}  // namespace foyer
