#pragma once
// Timers by operation name: once after a delay, or repeating with a first delay and a period,
// in game time (seconds; a paused game fires none). A timer belongs to its component and ends
// with it. A repeating timer fires at most once per frame: a period shorter than the frame
// loses the extra firings. Cost: Run walks every timer of the scene once a frame (one compare
// each, plus a std::function call per firing); Cancel and Has walk them too.
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"

namespace ts {

class Component;

class TimerQueue {
 public:
  void Add(Component* owner, const std::string& name, std::function<void()> fn, float delay,
           float period, bool repeat);
  void Cancel(const Component* owner, const std::string& name);
  void CancelAll(const Component* owner);
  bool Has(const Component* owner, const std::string& name) const;
  // Fires every timer that is due; each fires at most once per call.
  void Run();
  size_t Count() const { return timers_.size(); }
  // Hands the timers of the given components to another queue (objects moving between scenes).
  void MoveTo(TimerQueue& other, const std::unordered_set<const Component*>& owners);
  void Clear() { timers_.clear(); }

 private:
  struct Timer {
    Ref<Component> owner;
    const Component* ownerPtr;
    std::string name;
    std::function<void()> fn;
    double due;
    float period;
    bool repeat;
    bool dead;
  };
  std::vector<Timer> timers_;
  bool running_ = false;
};

}  // namespace ts
