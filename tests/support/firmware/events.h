// Events, task priority and a simulated clock. Time passes only when the code stalls, waits or polls, or when
// a test says so; tests are therefore quick, and the same on every run.
#pragma once

#include <functional>

#include "platform/uefi/event.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

// Since power-on.
Duration Now();
// Runs the timers that fall due on the way.
void Advance(Duration duration);
// Runs an action of the test once that much time has passed, at any task priority: the way to act on code
// that does not return until it is answered.
void After(Duration delay, std::function<void()> action);

// What a fruitless poll of an event or a device costs, so that a polling loop sees time pass.
inline constexpr Duration kPollTime = Microseconds(100);
// The program stops when the clock gets this far: the code under test hangs.
inline Duration gTimeLimit = Seconds(3600);

void StartEventServices();

}  // namespace fake
