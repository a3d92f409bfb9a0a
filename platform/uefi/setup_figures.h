// What a visit to setup costs, in lines of the debug log that start with "Figures:" and that the bench reads.
// They are always on: a few reads of the time-stamp counter, and a pass over the free stack per visit.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foyer {

// Bytes that the C and C++ heaps hold, as they were asked for. The runtime keeps them; the host's heap is
// not ours, and reports none.
struct HeapUse {
  size_t in_use = 0;
  size_t peak = 0;  // since the last ResetHeapPeak
};
HeapUse GetHeapUse();
void ResetHeapPeak();

// The moment at which POST took the setup key.
void NoteSetupKey();
// Once per setup key: the time from it to `complete_at`, when the first page was complete, beside
// `blt_ticks`, what one full-screen Blt of the same run takes. All are in ticks of the time-stamp counter.
void ReportFirstPage(uint64_t complete_at, uint64_t blt_ticks);

// Lives for one visit to setup. It paints the free part of the stack when it starts, and reports the heap's
// peak and what it holds, and the deepest the stack went, when it ends.
class SetupVisitGauge {
 public:
  SetupVisitGauge();
  SetupVisitGauge(const SetupVisitGauge&) = delete;
  SetupVisitGauge& operator=(const SetupVisitGauge&) = delete;
  ~SetupVisitGauge();

 private:
  uint64_t* painted_ = nullptr;  // from here up to `painted_end_`, unless the platform gave no stack
  uint64_t* painted_end_ = nullptr;
  uint64_t stack_top_ = 0;
};

}  // namespace foyer
