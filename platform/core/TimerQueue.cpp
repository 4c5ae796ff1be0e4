/*
 * Keeps timers in one list that Run scans for due times the game clock has reached. Cancelling or
 * moving a timer only marks its entry dead, so indices stay valid while a callback runs; Run
 * erases dead entries after its scan. Timers sharing an owner and name coexist and are cancelled
 * together.
 */
#include "platform/core/TimerQueue.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

namespace ts {

void TimerQueue::Add(Component* owner, const std::string& name, std::function<void()> fn,
                     float delay, float period, bool repeat) {
  timers_.push_back({Ref<Component>(owner), owner, name, std::move(fn),
                     Time::NowPrecise() + std::max(0.0f, delay), std::max(0.0f, period), repeat,
                     false});
}

void TimerQueue::Cancel(const Component* owner, const std::string& name) {
  for (auto& t : timers_)
    if (t.ownerPtr == owner && t.name == name) t.dead = true;
}

void TimerQueue::CancelAll(const Component* owner) {
  for (auto& t : timers_)
    if (t.ownerPtr == owner) t.dead = true;
}

bool TimerQueue::Has(const Component* owner, const std::string& name) const {
  for (auto& t : timers_)
    if (!t.dead && t.ownerPtr == owner && t.name == name && t.owner) return true;
  return false;
}

void TimerQueue::Run() {
  double now = Time::NowPrecise();
  // Timers added by a callback land past n and wait for the next Run, even with zero delay.
  size_t n = timers_.size();
  for (size_t i = 0; i < n; ++i) {
    if (timers_[i].dead) continue;
    if (!timers_[i].owner) {
      timers_[i].dead = true;
      continue;
    }
    if (timers_[i].due > now) continue;
    if (timers_[i].repeat) {
      timers_[i].due += timers_[i].period > 0 ? timers_[i].period : 0;
      // With period 0.1, due 1.0 and now 1.35, the step gives 1.1, still past, so the next firing
      // moves to 1.45.
      if (timers_[i].due <= now) timers_[i].due = now + timers_[i].period;
    } else {
      timers_[i].dead = true;
    }
    // The call may add timers (reallocating the list): call a copy.
    std::function<void()> fn = timers_[i].fn;
    fn();
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                timers_.end());
}

void TimerQueue::MoveTo(TimerQueue& other, const std::unordered_set<const Component*>& owners) {
  for (auto& t : timers_) {
    if (!t.dead && owners.count(t.ownerPtr)) {
      // The due time is absolute on the shared game clock, so the remaining delay survives the
      // move.
      other.timers_.push_back(t);
      t.dead = true;
    }
  }
}

}  // namespace ts
