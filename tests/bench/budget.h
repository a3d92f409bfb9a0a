// Benchmarks that print each figure beside its budget. Every one runs in a process of its own.
#pragma once

#include <functional>
#include <string_view>

namespace bench {

// The median time of `work`, in copies of a 1024 x 768 screen timed between its runs.
// `prepare` runs before each, and is not timed.
double Copies(
    const std::function<void()>& work, const std::function<void()>& prepare = [] {});

void Report(std::string_view what, double figure, double budget, std::string_view unit);

// Define one at namespace scope to add a benchmark.
struct Benchmark {
  Benchmark(std::string_view name, void (*run)());
};

}  // namespace bench
