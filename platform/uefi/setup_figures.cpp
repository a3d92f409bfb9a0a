#include "platform/uefi/setup_figures.h"

#include <algorithm>

#include "platform/hardware/hardware.h"
#include "platform/uefi/hob_list.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

constexpr uint64_t kStackPaint = 0x57AC'4B1D'57AC'4B1D;
// The lowest page of the stack may be a guard page, and the frames just below the gauge's own are still
// to be used by the calls that paint.
constexpr uint64_t kStackGuardBytes = 4096;
constexpr uint64_t kStackHeadroomBytes = 1024;
constexpr uint64_t kKibibyte = 1024;

uint64_t gSetupKeyTicks = 0;

uint64_t StackPointer() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); }

}  // namespace

void NoteSetupKey() {
  if (gSetupKeyTicks == 0) gSetupKeyTicks = hw::ReadTsc();
}

void ReportFirstPage(uint64_t complete_at, uint64_t blt_ticks) {
  if (gSetupKeyTicks == 0) return;
  const uint64_t ticks = complete_at - gSetupKeyTicks;
  gSetupKeyTicks = 0;
  Log("Figures: from the setup key to the first page %u ticks, one full-screen Blt %u ticks", ticks,
      blt_ticks);
}

SetupVisitGauge::SetupVisitGauge() {
  ResetHeapPeak();
  const std::optional<MemoryRange> stack = FindStackBlock();
  const uint64_t here = StackPointer();
  if (!stack || here <= stack->base + kStackGuardBytes + kStackHeadroomBytes ||
      here > stack->base + stack->length) {
    return;
  }
  stack_top_ = stack->base + stack->length;
  painted_ = reinterpret_cast<uint64_t*>(stack->base + kStackGuardBytes);
  painted_end_ = reinterpret_cast<uint64_t*>((here - kStackHeadroomBytes) & ~uint64_t{7});
  std::fill(painted_, painted_end_, kStackPaint);
}

SetupVisitGauge::~SetupVisitGauge() {
  gSetupKeyTicks = 0;  // a key whose page never showed times no later visit
  const HeapUse heap = GetHeapUse();
  Log("Figures: setup's heap peak %u bytes, %u bytes held after it", heap.peak, heap.in_use);
  if (!painted_) {
    Log("Figures: the platform does not say where the stack is");
    return;
  }
  const uint64_t* deepest =
      std::find_if(painted_, painted_end_, [](uint64_t word) { return word != kStackPaint; });
  const uint64_t used = stack_top_ - reinterpret_cast<uintptr_t>(deepest);
  Log("Figures: setup's stack peak %u KiB of %u KiB", used / kKibibyte,
      (stack_top_ - (reinterpret_cast<uintptr_t>(painted_) - kStackGuardBytes)) / kKibibyte);
}

}  // namespace foyer
