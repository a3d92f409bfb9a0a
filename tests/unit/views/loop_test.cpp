/*
 * Exercises the clock, nested modal loops, periodic timers and animations under a fake time. Work
 * enters the loop through Do, Rounds, Wait and Settle, whereas TickAfter goes round the loop and
 * ticks the animations directly. A Do that starts a modal loop returns while that loop still runs,
 * and a later Do ends it.
 */
#include "tests/unit/views/probe.h"
#include "toolkit/app/animation.h"
#include "toolkit/app/application.h"
#include "toolkit/app/clock.h"
#include "toolkit/app/periodic_timers.h"

namespace foyer {
namespace {

using testing::ElementsAre;

class Loop : public fake::GuiTest {
 protected:
  // Lets time pass outside the loop, and then gives the animations one frame.
  static void TickAfter(int milliseconds) {
    fake::Advance(Milliseconds(milliseconds));
    GetAnimationManager().Tick();
  }

  CView* content_ = OpenDesktop();
  CGuiApplication& application_ = GetGuiApplication();
};

TEST(Clock, AnInterruptedStallDoesNotSpoilIt) {
  gBS->Stall = [](size_t microseconds) {
    static int calls = 0;
    // Stalls take nine times their length and their true length by turns, so no two in a row
    // agree; the two readings must still lie exactly 1500 ms apart.
    fake::Advance(Microseconds(calls++ % 2 == 0 ? 9 * microseconds : microseconds));
    return Status::Success;
  };
  const uint64_t before = GetMillisecondTime();
  fake::Advance(Milliseconds(1500));
  EXPECT_EQ(GetMillisecondTime() - before, 1500u);
}

TEST(Clock, IsMeasuredOverTwoStallsThatAgreeAndMoreWhenOneWasMadeLonger) {
  static int calls;
  static int disturbed;
  gBS->Stall = [](size_t microseconds) {
    fake::Advance(Microseconds(calls++ == disturbed ? 3 * microseconds : microseconds));
    return Status::Success;
  };
  // The first stall takes three times as long: the second and third agree.
  calls = 0;
  disturbed = 0;
  // The clock is measured inside the first reading, so the start is taken before it: stalls of 3,
  // 1 and 1 ms and the 1500 ms below add up to 1505.
  const Duration start = fake::Now();
  const uint64_t before = GetMillisecondTime();
  EXPECT_EQ(calls, 3);
  fake::Advance(Milliseconds(1500));
  EXPECT_EQ(GetMillisecondTime() - before, 1500u);
  EXPECT_EQ(fake::Now().ticks - start.ticks, Milliseconds(3 + 1 + 1 + 1500).ticks);
}

TEST_F(Loop, EachModalLoopEndsOnItsOwn) {
  std::vector<std::string> ended;
  const auto dialog = [&](const std::string& name) {
    // The name is copied because dialog returns while its modal loop still runs, and the name is
    // used when that loop ends.
    Do([&ended, name] {
      GetGuiApplication().RunModalLoop();
      ended.push_back(name);
    });
  };
  dialog("outer");
  dialog("inner");
  Do([&] { application_.QuitModalLoop(); });
  EXPECT_THAT(ended, ElementsAre("inner"));

  // A progress update in between takes one round, and leaves the dialog open.
  Do([&] {
    gModalSingleRound = true;
    application_.RunModalLoop();
    gModalSingleRound = false;
  });
  EXPECT_THAT(ended, ElementsAre("inner"));

  Do([&] { application_.QuitModalLoop(); });
  EXPECT_THAT(ended, ElementsAre("inner", "outer"));
  Do([&] { application_.Quit(); });
  EXPECT_FALSE(IsRunning());
}

TEST_F(Loop, ALanguageChangeWaitsForTheMainLoop) {
  Do([&] {
    gLanguageChanged = true;
    application_.RunModalLoop();
  });
  EXPECT_TRUE(gLanguageChanged);
  Do([&] { application_.QuitModalLoop(); });
  EXPECT_FALSE(gLanguageChanged);
}

TEST_F(Loop, IdleRoundsWaitOnAnEvent) {
  static int waits = 0;
  static const auto wait = gBS->WaitForEvent;
  gBS->WaitForEvent = [](size_t count, auto* events, size_t* index) {
    return ++waits, wait(count, events, index);
  };
  Rounds(10);
  EXPECT_EQ(waits, 10);
}

TEST_F(Loop, TimersCatchUpWithoutDrifting) {
  int ticks = 0;
  CPeriodicTimer timer;
  timer.Start(1, [&] { ++ticks; });
  // The period is 100 ms: 350 ms give 3 ticks and leave 50 ms over. With the next 660 ms that
  // makes 710, so 7 more ticks; dropping the remainder would give 6.
  fake::Advance(Milliseconds(350));
  Rounds();
  EXPECT_EQ(ticks, 3);
  Wait(Milliseconds(660));
  EXPECT_EQ(ticks, 10);
}

TEST_F(Loop, TimersEndWithTheirOwners) {
  CView* a = MakeWidget<Probe>(content_, "a")->GetView();
  CView* b = MakeWidget<Probe>(content_, "b")->GetView();
  CPeriodicTimer page_timer;
  page_timer.StartForView(kTicksPerSecond, a);
  Wait(Milliseconds(1500));
  // A change of view keeps the running period: ticks fall at 1000 ms for a and at 2000 ms for b,
  // within the 600 ms after 1500.
  page_timer.SetView(b);
  Wait(Milliseconds(600));
  b->RemoveFromParent();
  Wait(Seconds(2));
  EXPECT_THAT(Probe::TakeLog(), ElementsAre("a timer", "b timer"));

  auto once = std::make_unique<CPeriodicTimer>();
  int calls = 0;
  // The callback destroys its own timer and then still uses its captures.
  once->Start(1, [&] { once.reset(), ++calls; });
  Wait(Seconds(1));
  EXPECT_EQ(calls, 1);

  std::array<CPeriodicTimer, 64> all;
  // Sixty-four timers fit at once and one more is refused. A period of 0 is accepted, yet its
  // callback must not run.
  for (CPeriodicTimer& timer : all) EXPECT_TRUE(timer.Start(0, [] { FAIL(); }));
  EXPECT_FALSE(page_timer.Start(1, [] { FAIL(); }));
  Wait(Seconds(1));
}

TEST_F(Loop, AnimationsReportPauseRestartAndTurn) {
  std::vector<double> seen;
  int finished = 0;
  CAnimation animation(400);
  animation.on_progress = [&](double progress) { seen.push_back(progress); };
  animation.on_finished = [&] { ++finished; };

  // Of 400 ms, 100 give 0.25. The 2000 ms spent stopped do not count, so 100 more give 0.5. Start
  // begins again with 0.25, 999 ms more are held at 1, and the tick after the end reports nothing.
  animation.Start();
  TickAfter(100);
  animation.Stop();
  TickAfter(2000);
  animation.Resume();
  TickAfter(100);
  animation.Start();
  TickAfter(100);
  TickAfter(999);
  TickAfter(100);
  EXPECT_THAT(std::exchange(seen, {}), ElementsAre(0.25, 0.5, 0.25, 1));
  EXPECT_EQ(finished, 1);

  animation.SetEnding(CAnimation::Ending::TurnBack);
  animation.Start();
  // On the way back from 1, 100 ms give 0.75 and 300 more give 0. The next run goes forward again
  // to 0.25, and Finish jumps to its end, 1.
  for (const int step : {400, 100, 300, 100}) TickAfter(step);
  animation.Finish();
  EXPECT_THAT(seen, ElementsAre(1, 0.75, 0, 0.25, 1));
  EXPECT_FALSE(animation.IsRunning());
}

TEST_F(Loop, AnAnimationMayRestartOrDestroyItself) {
  auto animation = std::make_unique<CAnimation>(100, EaseInCubic);
  int runs = 0;
  // Called from inside the animation, which it starts twice more and destroys at the third end.
  animation->on_finished = [&] { ++runs < 3 ? animation->Start() : animation.reset(); };
  animation->Start();
  Settle();
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(application_.IsRequested(LoopHook::Tick));
}

}  // namespace
}  // namespace foyer
