// Runs every test in a process of its own, on a fake firmware just powered on, as the driver's globals
// expect, and inside a run of setup, where the front end's screens are used. A test that starts setup gets
// the firmware's own run inside that one, for as long as it lasts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "frontend/setup_state.h"
#include "tests/support/firmware/firmware.h"

namespace {

constexpr unsigned kSecondsPerTest = 300;

std::vector<std::string> SelectedTests() {
  // Listing applies the filter; the list itself is not wanted.
  testing::internal::CaptureStdout();
  GTEST_FLAG_SET(list_tests, true);
  std::ignore = RUN_ALL_TESTS();
  GTEST_FLAG_SET(list_tests, false);
  testing::internal::GetCapturedStdout();

  std::vector<std::string> names;
  const auto& all = *testing::UnitTest::GetInstance();
  for (int i = 0; i < all.total_test_suite_count(); ++i) {
    const auto& suite = *all.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j)
      if (suite.GetTestInfo(j)->should_run())
        names.push_back(suite.name() + std::string(".") + suite.GetTestInfo(j)->name());
  }
  return names;
}

int RunHere(const std::string& name) {
  GTEST_FLAG_SET(filter, name);
  fake::PowerOn();
  const foyer::SetupRun run;
  const int result = RUN_ALL_TESTS();
  if (result != 0) std::printf("The firmware's log:\n%s", fake::gLog.c_str());
  return result;
}

struct Child {
  std::string name;
  FILE* output;
};

// Waits for any child, and shows the output of one that failed.
bool Collect(std::map<pid_t, Child>& children) {
  int status = 0;
  const Child child = children.extract(wait(&status)).mapped();
  if (status != 0) {
    std::rewind(child.output);
    for (int character; (character = std::fgetc(child.output)) != EOF;) std::putchar(character);
    std::printf("FAILED: %s%s\n\n", child.name.c_str(),
                WIFSIGNALED(status) ? " (killed, or out of time)" : "");
  }
  std::fclose(child.output);
  return status == 0;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const std::vector<std::string> names = SelectedTests();
  if (names.size() == 1) return RunHere(names[0]);

  std::map<pid_t, Child> children;
  size_t passed = 0;
  for (const std::string& name : names) {
    if (children.size() >= std::thread::hardware_concurrency()) passed += Collect(children);
    FILE* output = std::tmpfile();
    std::fflush(stdout);
    if (const pid_t child = fork()) {
      children[child] = {name, output};
      continue;
    }
    dup2(fileno(output), STDOUT_FILENO);
    dup2(fileno(output), STDERR_FILENO);
    alarm(kSecondsPerTest);
    return RunHere(name);
  }
  while (!children.empty()) passed += Collect(children);
  std::printf("%zu passed, %zu failed\n", passed, names.size() - passed);
  return passed == names.size() && passed > 0 ? 0 : 1;
}
