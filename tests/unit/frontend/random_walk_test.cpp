// A seeded walk of random keys, clicks, drags and wheel turns over the whole setup and the board's forms.
// It runs briefly here; FOYER_WALK_SEED and FOYER_WALK_STEPS make a long walk by hand, one seed at a time:
//   FOYER_WALK_SEED=7 FOYER_WALK_STEPS=20000 build/host/tests/frontend_test --gtest_filter='RandomWalk.*'
#include <sanitizer/allocator_interface.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "post_boot/upcalls.h"
#include "tests/support/board_forms.h"
#include "tests/support/firmware/runtime.h"
#include "tests/unit/frontend/tools_test.h"

namespace foyer {
namespace {

using efi::ScanCode;
using efi::ShiftState;

constexpr uint32_t kDefaultSeed = 1;
constexpr int kDefaultSteps = 150;
// The heap that one more visit to setup may keep: the fake firmware's own records of writes and registrations
// take about 800 bytes.
constexpr size_t kGrowthPerVisit = 1536;
// A walk leaves setup and comes back after so many steps.
constexpr int kStepsPerVisit = 400;

constexpr std::array kKeys = {
    ScanCode::Up,     ScanCode::Down,     ScanCode::Left,   ScanCode::Right, ScanCode::Home, ScanCode::End,
    ScanCode::PageUp, ScanCode::PageDown, ScanCode::Delete, ScanCode::F1,    ScanCode::F2,   ScanCode::F3,
    ScanCode::F4,     ScanCode::F5,       ScanCode::F6,     ScanCode::F7,    ScanCode::F8,   ScanCode::F9,
    ScanCode::F11,    ScanCode::F12,      ScanCode::Escape,
};
// F10 saves and leaves, which a walk may do, but seldom.
constexpr std::u16string_view kCharacters = u"\r\r\r\t +-\b0123456789aZ/.ü";

uint32_t FromEnvironment(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : fallback;
}

class RandomWalk : public SetupToolsTest {
 protected:
  void SetUp() override {
    fake::InstallBoardForms();
    // A reset ends the walk: the program stays where it reset, taking turns for ever.
    gRT->ResetSystem = [](efi::ResetType type, Status, size_t, const void*) {
      fake::gResets.push_back(type);
      for (;;) fake::gPointer.on_update();
    };
    EnterSetup();
  }
  void TearDown() override {
    if (IsRunning() && fake::gResets.empty()) LeaveSetup();
  }

  // With FOYER_WALK_TRACE set, each step is told on the standard error, to find the one that failed.
  static void Trace(const char* what, int a, int b = 0) {
    static const bool tracing = std::getenv("FOYER_WALK_TRACE") != nullptr;
    if (tracing) std::fprintf(stderr, "walk: %s %d %d\n", what, a, b);
  }

  template <typename Key>
  static Key Traced(Key key) {
    Trace("key", static_cast<int>(key));
    return key;
  }

  void Step(std::mt19937& random) {
    auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); };
    const gfx::Point spot{pick(fake::gScreen.size.width), pick(fake::gScreen.size.height)};
    switch (pick(20)) {
      case 0:
      case 1:
        Trace("click", spot.x, spot.y);
        Click(spot);
        break;
      case 2:
        Trace("right click", spot.x, spot.y);
        Click(spot, PointerButton::Right);
        break;
      case 3:
        Trace("drag from", spot.x, spot.y);
        Drag(spot, gfx::Point{pick(fake::gScreen.size.width), pick(fake::gScreen.size.height)}, pick(2) == 0);
        break;
      case 4:
        Trace("wheel at", spot.x, spot.y);
        MoveTo(spot);
        Wheel(pick(9) - 4);
        break;
      case 5:
      case 6:
      case 7:
        Press(Traced(kCharacters[pick(kCharacters.size())]));
        break;
      case 8:
        Press(Traced(kKeys[pick(kKeys.size())]),
              pick(3) == 0 ? Flags{ShiftState::LeftShift} : Flags<ShiftState>{});
        break;
      case 9:
        if (pick(40) == 0)
          Press(Traced(ScanCode::F10));
        else
          Wait(Milliseconds(pick(1500)));
        break;
      default:
        Press(Traced(std::array{ScanCode::Up, ScanCode::Down, ScanCode::Left, ScanCode::Right}[pick(4)]));
        break;
    }
  }
};

// Leaves setup as the end of a run does. A dialog that runs a loop of its own ends instead, and the walk goes
// on.
void TryToLeave() {
  fake::Gui::Do([] { GetGuiApplication().Quit(); });
}

void Relaunch() {
  fake::Gui::Launch([] { RunGraphicalSetup(); });
}

TEST_F(RandomWalk, SetupAnswersEveryInputAndComesBackAfterBeingLeft) {
  const uint32_t seed = FromEnvironment("FOYER_WALK_SEED", kDefaultSeed);
  const int steps = static_cast<int>(FromEnvironment("FOYER_WALK_STEPS", kDefaultSteps));
  std::mt19937 random(seed);
  int visits = 1;
  int step = 0;
  for (; step < steps && fake::gResets.empty(); ++step) {
    if (step > 0 && step % kStepsPerVisit == 0) TryToLeave();
    if (!IsRunning()) {
      // Left by the walk (an exit without saving) or above: setup is entered again, as after a failed boot.
      ++visits;
      Relaunch();
      ASSERT_TRUE(IsRunning()) << "setup did not start again, seed " << seed << ", step " << step;
    }
    Step(random);
  }
  std::printf("seed %u: %d steps%s, %d visits\n", seed, step, fake::gResets.empty() ? "" : " to a reset",
              visits);
  if (!fake::gResets.empty()) return;
  if (!IsRunning()) Relaunch();
  ASSERT_TRUE(IsRunning());
  EXPECT_EQ(StrayPixels(), kNone) << "what is drawn is what the views say, seed " << seed;
}

TEST_F(RandomWalk, AVisitToSetupKeepsNoMemoryOnceItIsLeft) {
  constexpr int kVisits = 6;
  std::vector<size_t> held;
  for (int visit = 0; visit < kVisits; ++visit) {
    Click(u"Advanced");
    Click(u"Boot");
    Press(ScanCode::F7);
    Press(ScanCode::F7);
    LeaveSetup();
    held.push_back(__sanitizer_get_current_allocated_bytes());
    Relaunch();
    ASSERT_TRUE(IsRunning());
  }
  // The first visits fill caches that later ones use.
  EXPECT_LE(held.back(), held[2] + kGrowthPerVisit * (kVisits - 3)) << testing::PrintToString(held);
}

}  // namespace
}  // namespace foyer
