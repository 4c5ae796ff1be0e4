#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace ts {

namespace {

// Sleeping ends this long before the due time; the rest is yielded away.
constexpr auto kSleepMargin = std::chrono::microseconds(1500);
// A display refreshing at most this fast paces a 60 Hz game by itself.
constexpr int kMaxPacingRefreshHz = 62;
// Display pacing is checked over this many frames; if more than a third of them came faster
// than 0.8 periods, the swaps do not wait.
constexpr int kCheckFrames = 30;

}  // namespace

FramePacer::FramePacer(Clock::duration period) : FramePacer(period, Waits{}) {}

FramePacer::FramePacer(Clock::duration period, Waits waits)
    : period_(period), waits_(std::move(waits)) {
  if (!waits_.now) waits_.now = [] { return Clock::now(); };
  if (!waits_.sleep) waits_.sleep = [](Clock::duration d) { std::this_thread::sleep_for(d); };
  if (!waits_.yield) waits_.yield = [] { std::this_thread::yield(); };
}

void FramePacer::SetDisplayRefresh(int hz) {
  displayPaces_ = hz < 0 || (hz > 0 && hz <= kMaxPacingRefreshHz);
  fastFrames_ = checkedFrames_ = 0;
}

void FramePacer::WaitUntil(Clock::time_point due) {
  for (Clock::time_point now = waits_.now(); now < due; now = waits_.now()) {
    if (due - now > kSleepMargin)
      waits_.sleep(due - now - kSleepMargin);
    else
      waits_.yield();
  }
}

FramePacer::Clock::duration FramePacer::Slack() const {
  if (!started_ || displayPaces_) return Clock::duration::zero();
  return std::max(Clock::duration::zero(), due_ + period_ - waits_.now());
}

FramePacer::Clock::time_point FramePacer::WaitForNextFrame() {
  const Clock::time_point arrived = waits_.now();
  Clock::time_point start = arrived;
  if (!started_) {
    started_ = true;
    due_ = arrived;
  } else if (displayPaces_) {
    // The swap already waited; only check that it really did.
    if (arrived - lastStart_ < period_ * 4 / 5) ++fastFrames_;
    if (++checkedFrames_ == kCheckFrames) {
      if (fastFrames_ * 3 > kCheckFrames) displayPaces_ = false;
      fastFrames_ = checkedFrames_ = 0;
    }
    due_ = arrived;
  } else {
    due_ += period_;
    if (arrived - due_ > period_) {
      due_ = arrived;  // far behind: a fresh schedule from now
    } else if (arrived < due_) {
      WaitUntil(due_);
      start = waits_.now();
    }
  }
  lastWait_ = start - arrived;
  lastStart_ = start;
  return start;
}

}  // namespace ts
