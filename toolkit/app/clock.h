#pragma once

#include <cstdint>

namespace foyer {

// Ticks of the time-stamp counter per second, never 0. The first call measures it, which takes a few
// milliseconds.
uint64_t GetTscFrequency();

// A reading of the time-stamp counter in milliseconds.
uint64_t GetMillisecondTime(uint64_t counter);

// The present time in milliseconds: the clock of every timer and animation of the toolkit.
uint64_t GetMillisecondTime();

}  // namespace foyer
