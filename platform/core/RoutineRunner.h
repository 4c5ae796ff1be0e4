#pragma once
// The running timed routines of a scene, each owned by a component and named. Run resumes each
// routine whose wait is over, in start order; a routine whose component is gone ends without
// being resumed. Cost: one check per running routine and pass (twice a frame: after Update and
// at the end of the frame), plus the resumed routines' own work; Stop and IsRunning walk the list.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ts {

class Component;

class RoutineRunner {
 public:
  void Start(Component* owner, const std::string& name, Routine routine);
  void Stop(const Component* owner, const std::string& name);
  void StopAll(const Component* owner);
  bool IsRunning(const Component* owner, const std::string& name) const;
  // Resumes the routines whose wait is over (endOfFrame: those waiting for the frame's end).
  void Run(bool endOfFrame);
  size_t Count() const { return entries_.size(); }
  void MoveTo(RoutineRunner& other, const std::unordered_set<const Component*>& owners);
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerPtr;
    std::string name;
    Routine routine;
    bool dead = false;
  };
  void Compact();
  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;
};

}  // namespace ts
