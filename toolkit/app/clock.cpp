#include "toolkit/app/clock.h"

#include <algorithm>

#include "platform/hardware/hardware.h"
#include "platform/uefi/event.h"

namespace foyer {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;

// An interrupt, or a virtual machine's host, can only make a stall look longer: the shortest is the true one.
// Two stalls in a row that take the same time, to within 1 part in kAgreement, were not made longer, so the
// measuring ends there; a disturbed one makes it go on, to kMostSamples at most.
uint64_t MeasureTicksPerMillisecond() {
  constexpr int kMostSamples = 8;
  constexpr uint64_t kAgreement = 200;
  uint64_t shortest = UINT64_MAX;
  uint64_t last = 0;
  for (int sample = 0; sample < kMostSamples; ++sample) {
    const uint64_t before = hw::ReadTsc();
    Stall(Milliseconds(1));
    const uint64_t ticks = hw::ReadTsc() - before;
    shortest = std::min(shortest, ticks);
    if (last != 0 && (std::max(ticks, last) - std::min(ticks, last)) * kAgreement <= std::min(ticks, last))
      break;
    last = ticks;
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
