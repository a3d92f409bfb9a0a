// Benchmarks that print each figure beside its budget. Every one runs in a process of its own.
#pragma once

#include <functional>
#include <string_view>

namespace bench {

// A median time, plain and in copies of a 1024 x 768 screen timed between the runs. The copy's own time
// depends on what the untimed preparation left in the caches, so both are reported.
struct Timing {
  double copies = 0;
  double microseconds = 0;
};

// Times `work`; `prepare` runs before each run, and is not timed.
Timing Copies(
    const std::function<void()>& work, const std::function<void()>& prepare = [] {});

void Report(std::string_view what, double figure, double budget, std::string_view unit);
// In copies, with the plain time beside.
void Report(std::string_view what, const Timing& timing, double budget);
// A long page as a multiple of a short one, with the long one's plain time beside.
void ReportMultiple(std::string_view what, const Timing& timing, const Timing& of, double budget,
                    std::string_view unit = "times that");

// Define one at namespace scope to add a benchmark.
struct Benchmark {
  Benchmark(std::string_view name, void (*run)());
};

}  // namespace bench
