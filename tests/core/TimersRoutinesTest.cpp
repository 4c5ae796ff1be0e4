/*
 * Checks timers started by method name and coroutine routines, both driven by scaled game time. A
 * single component counts timer calls and routine steps, and the tests compare those counts after
 * running a set number of seconds or frames. The first suite repeats one scenario at normal,
 * slowed and stopped time. The others cover cancelling, the end of the owning component, unknown
 * names and routines that wait on each other.
 */
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

class Clock : public Component {
  TS_COMPONENT(Clock)
 public:
  // The steps counter is shared by Wait and Outer, so a test that runs both sees their sum.
  int ticks = 0, once = 0, steps = 0, endOfFrame = 0;
  float finishedAt = -1;
  void Tick() { ++ticks; }
  void Once() { ++once; }
  void Reflect(Fields& f) override {
    f.method("Tick", &Clock::Tick);
    f.method("Once", &Clock::Once);
  }
  Routine Wait(float seconds) {
    ++steps;
    co_await WaitForSeconds{seconds};
    ++steps;
    finishedAt = Time::Now();
  }
  Routine EndFrames() {
    for (;;) {
      // Waiting for the next frame after each count limits the loop to one count a frame.
      co_await EndOfFrame{};
      ++endOfFrame;
      co_await NextFrame{};
    }
  }
  Routine Outer() {
    // Awaiting a routine holds this one until the inner one has finished.
    co_await Wait(0.5f);
    ++steps;
  }
};

// One time scale with the results expected after ten unscaled seconds. At 0.6 about six game
// seconds pass: six ticks, and the single call at two seconds has fired.
struct ScaleCase {
  float scale;
  int ticksAfter10s;  // repeating 1 s after a first 1 s delay
  bool onceFired;     // once after 2 s
};

class TimersRoutinesTest : public test::SceneFixture, public ::testing::WithParamInterface<ScaleCase> {
 protected:
  Clock* MakeClock() {
    Clock* c = nullptr;
    Load([&](Scene& s) { c = s.CreateObject("clock")->AddComponent<Clock>(); });
    return c;
  }
};

TEST_P(TimersRoutinesTest, TimersAndRoutinesRunOnGameTime) {
  Clock* c = MakeClock();
  Time::SetTimeScale(GetParam().scale);
  c->InvokeRepeating("Tick", 1, 1);
  c->Invoke("Once", 2);
  c->StartRoutine("Wait", c->Wait(3));
  EXPECT_EQ(c->steps, 1) << "a routine runs at once up to its first wait";
  // Slightly more than ten seconds, so the tick due exactly at ten is not lost to rounding.
  RunFor(10.01);
  EXPECT_EQ(c->ticks, GetParam().ticksAfter10s);
  EXPECT_EQ(c->once, GetParam().onceFired ? 1 : 0);
  // The wait of three game seconds ends only if scale times ten reaches three: 10 and 6 do, giving
  // 2 steps, while 0 leaves the routine at its first.
  EXPECT_EQ(c->steps, GetParam().scale * 10 >= 3 ? 2 : 1);
  Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimersRoutinesTest,
                         ::testing::Values(ScaleCase{1.0f, 10, true}, ScaleCase{0.6f, 6, true},
                                           ScaleCase{0.0f, 0, false}));

class TimerControlTest : public test::SceneFixture {};

TEST_F(TimerControlTest, CancelByNameAndEndWithComponent) {
  Clock* c = nullptr;
  Load([&](Scene& s) { c = s.CreateObject("clock")->AddComponent<Clock>(); });
  c->InvokeRepeating("Tick", 0.5f, 0.5f);
  c->Invoke("Once", 1);
  EXPECT_TRUE(c->IsInvoking("Tick"));
  RunFor(1.1);
  // Ticks fall at 0.5 and 1.0 seconds; the next would come at 1.5, after the cancel.
  EXPECT_EQ(c->ticks, 2);
  c->CancelInvoke("Tick");
  EXPECT_FALSE(c->IsInvoking("Tick"));
  RunFor(2);
  EXPECT_EQ(c->ticks, 2);
  // Cancelling by name leaves the component's other timer alone, and that one fires a single time.
  EXPECT_EQ(c->once, 1);

  c->StartRoutine("Wait", c->Wait(1));
  EXPECT_TRUE(c->IsRoutineRunning("Wait"));
  c->StopRoutine("Wait");
  RunFor(2);
  // Only the part before the wait has run; a stopped routine does not resume when its time is up.
  EXPECT_EQ(c->steps, 1);

  // Timers and routines end with their component (and with a deactivated object).
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  c->StartRoutine("Wait", c->Wait(0.5f));
  // Off and on again with no frame between: the timer is dropped, not paused, so the count stays
  // at 2 during the following second.
  c->gameObject()->SetActive(false);
  c->gameObject()->SetActive(true);
  RunFor(1);
  EXPECT_EQ(c->ticks, 2);
  c->InvokeRepeating("Tick", 0.1f, 0.1f);
  c->StartRoutine("Wait", c->Wait(0.5f));
  GameObject::DestroyImmediate(c->gameObject());
  RunFor(1);
  // The scene's own lists must be empty, since the component can no longer be asked.
  EXPECT_EQ(SceneManager::Active()->Timers().Count() + SceneManager::Active()->Routines().Count(), 0u);
}

TEST_F(TimerControlTest, UnknownOperationIsLoggedNotCalled) {
  Clock* c = nullptr;
  Load([&](Scene& s) { c = s.CreateObject("clock")->AddComponent<Clock>(); });
  // Has to exist before the call, because the error is logged by Invoke itself and not when the
  // delay ends.
  Log::Capture cap;
  c->Invoke("Missing", 1);
  EXPECT_TRUE(cap.Contains("Missing", LogLevel::Error));
  EXPECT_FALSE(c->IsInvoking("Missing"));
}

TEST_F(TimerControlTest, EndOfFrameAndNestedRoutines) {
  Clock* c = nullptr;
  Load([&](Scene& s) { c = s.CreateObject("clock")->AddComponent<Clock>(); });
  c->StartRoutine("EndFrames", c->EndFrames());
  Frames(4);
  EXPECT_EQ(c->endOfFrame, 4) << "resumed at the end of every frame";
  c->StartRoutine("Outer", c->Outer());
  RunFor(0.6);
  // Wait adds one step at its start and one after 0.5 seconds, then Outer adds the third.
  EXPECT_EQ(c->steps, 3) << "the outer routine goes on when the inner one ends";
}

}  // namespace
}  // namespace ts
