#include "toolkit/app/clock.h"

#include <algorithm>

#include "platform/hardware/hardware.h"
#include "platform/uefi/event.h"

namespace foyer {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;

// An interrupt, or a virtual machine's host, can only make a stall look longer: the shortest is the true one.
uint64_t MeasureTicksPerMillisecond() {
  constexpr int kSamples = 8;
  uint64_t shortest = UINT64_MAX;
  for (int sample = 0; sample < kSamples; ++sample) {
    const uint64_t before = hw::ReadTsc();
    Stall(Milliseconds(1));
    shortest = std::min(shortest, hw::ReadTsc() - before);
  }
  return std::max<uint64_t>(shortest, 1);
}

}  // namespace

uint64_t GetTscFrequency() {
  static const uint64_t frequency = MeasureTicksPerMillisecond() * kMillisecondsPerSecond;
  return frequency;
}

uint64_t GetMillisecondTime(uint64_t counter) {
  return counter / (GetTscFrequency() / kMillisecondsPerSecond);
}

uint64_t GetMillisecondTime() {
  GetTscFrequency();  // The first measurement takes time, which must not pass after the counter is read.
  return GetMillisecondTime(hw::ReadTsc());
}

}  // namespace foyer
