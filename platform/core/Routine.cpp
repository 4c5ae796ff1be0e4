/*
 * Suspends and resumes coroutines by frame and clock. Each co_await handled here records in the
 * promise what is awaited and the current frame; Step later checks that record through Ready and
 * resumes the handle once it is met. An awaited Routine is kept as a child in the parent's
 * promise, and steps pass down to it until it ends.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace ts {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::GameTime;
  until = Time::NowPrecise() + w.seconds;
  frame = Time::FrameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::RealTime;
  until = Time::RealtimeSinceStartup() + w.seconds;
  frame = Time::FrameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::NextFrame;
  frame = Time::FrameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
  wait = Wait::EndOfFrame;
  frame = Time::FrameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& r) {
  child = std::make_unique<Routine>(std::move(r));
  wait = Wait::Child;
  frame = Time::FrameCount();
  // Runs the child at once up to its next suspension; even if it ends here, the parent stays
  // suspended until a Step.
  child->Begin();
  return {};
}

void Routine::Begin() {
  if (handle_ && !handle_.done()) handle_.resume();
}

Routine::Wait Routine::CurrentWait() const {
  if (!handle_ || handle_.done()) return Wait::None;
  const promise_type& p = handle_.promise();
  if (p.wait == Wait::Child && p.child && !p.child->Done()) return p.child->CurrentWait();
  return p.wait;
}

bool Routine::Ready(bool endOfFrame) const {
  const promise_type& p = handle_.promise();
  switch (p.wait) {
    case Wait::None:
      return !endOfFrame;
    case Wait::GameTime:
      // The frame test makes even a zero-second wait last until a later frame.
      return !endOfFrame && Time::FrameCount() > p.frame && Time::NowPrecise() >= p.until;
    case Wait::RealTime:
      return !endOfFrame && Time::FrameCount() > p.frame && Time::RealtimeSinceStartup() >= p.until;
    case Wait::NextFrame:
      return !endOfFrame && Time::FrameCount() > p.frame;
    case Wait::EndOfFrame:
      // No frame test: a wait begun earlier in a frame can end in that frame's end-of-frame step.
      return endOfFrame;
    case Wait::Child:
      return false;
  }
  return false;
}

void Routine::Step(bool endOfFrame) {
  if (!handle_ || handle_.done()) return;
  promise_type& p = handle_.promise();
  if (p.wait == Wait::Child) {
    if (p.child && !p.child->Done()) {
      p.child->Step(endOfFrame);
      if (!p.child->Done()) return;
    }
    // The awaited routine has ended: the parent goes on in the same step.
    p.child.reset();
    p.wait = Wait::None;
    handle_.resume();
    return;
  }
  if (!Ready(endOfFrame)) return;
  // Cleared before resuming, because the resumed body may record its next wait before resume()
  // returns.
  p.wait = Wait::None;
  handle_.resume();
}

}  // namespace ts
