// With an argument, runs only the benchmarks whose names contain it.
#include "tests/bench/budget.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/support/firmware/firmware.h"

namespace bench {
namespace {

std::map<std::string, void (*)()>& Benchmarks() {
  static std::map<std::string, void (*)()> benchmarks;
  return benchmarks;
}

double SecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

void CopyScreen() {
  static std::vector<char> from(1024 * 768 * 4, 1);
  static std::vector<char> to(from.size());
  std::memcpy(to.data(), from.data(), from.size());
  asm volatile("" : : "r"(to.data()) : "memory");
}

}  // namespace

Timing Copies(const std::function<void()>& work, const std::function<void()>& prepare) {
  constexpr int kRuns = 41;
  std::vector<double> copy_times;
  std::vector<double> work_times;
  for (int run = 0; run < kRuns; ++run) {
    CopyScreen();
    copy_times.push_back(SecondsOf(CopyScreen));
    prepare();
    work_times.push_back(SecondsOf(work));
  }
  constexpr double kMicrosecondsPerSecond = 1e6;
  const double median = Median(work_times);
  return {.copies = median / Median(copy_times), .microseconds = median * kMicrosecondsPerSecond};
}

void Report(std::string_view what, double figure, double budget, std::string_view unit) {
  std::printf("  %-48s %10.2f  of %8g %-19s %s\n", std::string(what).c_str(), figure, budget,
              std::string(unit).c_str(), figure > budget ? "OVER BUDGET" : "");
}

void Report(std::string_view what, const Timing& timing, double budget) {
  char unit[32];
  std::snprintf(unit, sizeof unit, "copies %8.0f us", timing.microseconds);
  Report(what, timing.copies, budget, unit);
}

void ReportMultiple(std::string_view what, const Timing& timing, const Timing& of, double budget,
                    std::string_view unit) {
  char with_time[32];
  std::snprintf(with_time, sizeof with_time, "%-10s %5.0f us", std::string(unit).c_str(),
                timing.microseconds);
  Report(what, timing.copies / of.copies, budget, with_time);
}

Benchmark::Benchmark(std::string_view name, void (*run)()) { Benchmarks().emplace(name, run); }

}  // namespace bench

int main(int argc, char** argv) {
  bool broken = false;
  for (const auto& [name, run] : bench::Benchmarks()) {
    if (argc > 1 && name.find(argv[1]) == name.npos) continue;
    std::printf("%s\n", name.c_str());
    std::fflush(stdout);
    if (fork() == 0) {
      fake::PowerOn();
      run();
      return 0;
    }
    int status = 0;
    wait(&status);
    broken = broken || status != 0;
  }
  return broken;
}
