// The 60 fps pacing of a windowed run, on a clock of the test's own.
#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"

namespace ts::test {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

constexpr auto kPeriod = 16667us;

// A clock that moves only when the pacer waits or a frame works. Each sleep wakes up late by
// `oversleep`, as on a busy machine; a yield takes 50 µs.
struct FakeTime {
  Clock::time_point now{std::chrono::seconds(1000)};
  Clock::duration oversleep = 700us;
  Clock::duration slept{};
  int sleeps = 0;

  FramePacer Pacer() {
    FramePacer::Waits w;
    w.now = [this] { return now; };
    w.sleep = [this](Clock::duration d) {
      now += d + oversleep;
      slept += d;
      ++sleeps;
    };
    w.yield = [this] { now += 50us; };
    return FramePacer(kPeriod, w);
  }
};

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, KeepsToItsScheduleWithoutDriftWhenSleepsWakeLate) {
  FakeTime t;
  FramePacer pacer = t.Pacer();
  const Clock::time_point first = pacer.WaitForNextFrame();
  Clock::time_point start = first;
  for (int frame = 1; frame <= 600; ++frame) {
    t.now += 5ms;  // the frame's work
    start = pacer.WaitForNextFrame();
    // Every frame starts within a yield of its due time, however late the sleeps wake.
    EXPECT_NEAR(Ms(start - first), Ms(frame * kPeriod), 0.06) << "frame " << frame;
  }
  EXPECT_GT(t.sleeps, 0);
}

TEST(FramePacer, AStallStartsAFreshScheduleInsteadOfABurstOfShortFrames) {
  FakeTime t;
  FramePacer pacer = t.Pacer();
  Clock::time_point last = pacer.WaitForNextFrame();
  std::vector<double> frames;
  for (int frame = 1; frame <= 10; ++frame) {
    t.now += frame == 3 ? 120ms : 4ms;
    const Clock::time_point start = pacer.WaitForNextFrame();
    frames.push_back(Ms(start - last));
    last = start;
  }
  EXPECT_NEAR(frames[2], 120.0, 0.01);  // the stalled frame itself: no wait after it
  for (size_t i = 3; i < frames.size(); ++i)
    EXPECT_NEAR(frames[i], Ms(kPeriod), 0.06) << "frame " << i + 1 << " after the stall";
}

TEST(FramePacer, LeavesThePacingToADisplayThatRefreshesAtTheFrameRate) {
  struct {
    int hz;  // what the window says; -1: swaps wait at a rate it does not know (60 here)
    bool pacerWaits;
  } cases[] = {{0, true}, {60, false}, {59, false}, {-1, false}, {144, true}};
  for (const auto& c : cases) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.SetDisplayRefresh(c.hz);
    const auto refresh =
        std::chrono::duration_cast<Clock::duration>(1s / double(c.hz < 0 ? 60 : c.hz));
    const Clock::time_point origin = pacer.WaitForNextFrame();
    Clock::time_point last = origin;
    for (int frame = 0; frame < 60; ++frame) {
      t.now += 10ms;  // the frame's work, then a swap that waits for the next refresh
      if (c.hz != 0) t.now = origin + ((t.now - origin) / refresh + 1) * refresh;
      const Clock::time_point start = pacer.WaitForNextFrame();
      // Two waits, the pacer's and the display's, would now and then miss a refresh.
      if (!c.pacerWaits) {
        EXPECT_NEAR(Ms(start - last), Ms(refresh), 0.01) << c.hz << " Hz";
      }
      last = start;
    }
    EXPECT_EQ(pacer.Pacing(), c.pacerWaits) << c.hz << " Hz";
    EXPECT_EQ(t.sleeps > 0, c.pacerWaits) << c.hz << " Hz";
  }
}

TEST(FramePacer, PacesAgainWhenTheDisplaysSwapsDoNotWait) {
  FakeTime t;
  FramePacer pacer = t.Pacer();
  pacer.SetDisplayRefresh(60);
  Clock::time_point last = pacer.WaitForNextFrame();
  double lastFrame = 0;
  for (int frame = 0; frame < 100; ++frame) {
    t.now += 3ms;  // swaps that return at once
    const Clock::time_point start = pacer.WaitForNextFrame();
    lastFrame = Ms(start - last);
    last = start;
  }
  EXPECT_TRUE(pacer.Pacing());
  EXPECT_NEAR(lastFrame, Ms(kPeriod), 0.06);
}

}  // namespace
}  // namespace ts::test
