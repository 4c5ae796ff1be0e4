#pragma once
// Keeps a windowed game to one frame per period (60 a second) where the display does not.
//
// Frames are due on a fixed schedule (the previous due time plus one period), so sleeping a
// little long in one frame does not push every later frame back. A frame that starts more than
// a period late starts a fresh schedule, so a stall is not followed by a burst of short frames.
// The wait sleeps to about 1.5 ms before the due time and yields the rest, because a plain
// sleep on a busy machine wakes up late by a millisecond or more.
//
// Where swaps wait for a display refreshing at about the frame rate, the display paces the game
// and the pacer does not wait as well (two waits would drift against each other and now and
// then miss a refresh). If frames then still come clearly faster than the period, the swaps do
// not really wait and the pacer paces again.
//
//   FramePacer pacer(std::chrono::microseconds(16667));
//   pacer.SetDisplayRefresh(window.SwapRefreshHz());
//   for (;;) { auto start = pacer.WaitForNextFrame(); ... }
#include <chrono>
#include <functional>

namespace ts {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The clock and the ways to wait; tests put in a clock of their own.
  struct Waits {
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    std::function<void(Clock::duration)> sleep;  // default: std::this_thread::sleep_for
    std::function<void()> yield;                 // default: std::this_thread::yield
  };

  explicit FramePacer(Clock::duration period);
  FramePacer(Clock::duration period, Waits waits);

  // Swaps wait for a display refreshing `hz` times a second; 0: they do not wait; below 0: they
  // wait, at a rate nobody told (taken as pacing, and checked).
  void SetDisplayRefresh(int hz);
  // Waits until the next frame is due (not at all when the display paces) and returns the time
  // the frame starts.
  Clock::time_point WaitForNextFrame();
  // Whether the pacer itself waits (rather than the display).
  bool Pacing() const { return !displayPaces_; }
  // Time left until the next frame is due, for work that can wait (none when the display
  // paces, or when the next frame is due already).
  Clock::duration Slack() const;
  // How long the last WaitForNextFrame waited.
  Clock::duration LastWait() const { return lastWait_; }

 private:
  void WaitUntil(Clock::time_point due);

  Clock::duration period_;
  Waits waits_;
  bool displayPaces_ = false;
  bool started_ = false;
  Clock::time_point due_{};
  Clock::time_point lastStart_{};
  Clock::duration lastWait_{};
  // Frames that came clearly faster than the period while the display was meant to pace.
  int fastFrames_ = 0;
  int checkedFrames_ = 0;
};

}  // namespace ts
