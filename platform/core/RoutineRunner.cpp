/*
 * Keeps coroutines in start order and steps them through their waits. Ending a routine only marks
 * its entry dead, because a resumed routine may start or stop others, or itself, while Start or
 * Run is still on the stack. depth_ counts those nested calls, and Compact frees the dead entries
 * once it is back to zero.
 */
#include "platform/core/RoutineRunner.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace ts {

void RoutineRunner::Start(Component* owner, const std::string& name, Routine routine) {
  if (!routine.Valid()) return;
  entries_.push_back(std::make_unique<Entry>(Entry{Ref<Component>(owner), owner, name, std::move(routine)}));
  // Entries sit on the heap, so this pointer survives entries_ growing when Begin starts further
  // routines.
  Entry* e = entries_.back().get();
  ++depth_;
  e->routine.Begin();
  --depth_;
  if (e->routine.Done()) e->dead = true;
  if (depth_ == 0) Compact();
}

void RoutineRunner::Stop(const Component* owner, const std::string& name) {
  for (auto& e : entries_)
    if (e->ownerPtr == owner && e->name == name) e->dead = true;
  if (depth_ == 0) Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->ownerPtr == owner) e->dead = true;
  if (depth_ == 0) Compact();
}

bool RoutineRunner::IsRunning(const Component* owner, const std::string& name) const {
  for (auto& e : entries_)
    if (!e->dead && e->ownerPtr == owner && e->name == name && e->owner) return true;
  return false;
}

void RoutineRunner::Run(bool endOfFrame) {
  ++depth_;
  // Routines started during the pass land past n: Begin has already run them to their first wait,
  // and their first Step comes in a later pass.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->dead) continue;
    if (!e->owner) {
      e->dead = true;
      continue;
    }
    e->routine.Step(endOfFrame);
    if (e->routine.Done()) e->dead = true;
  }
  --depth_;
  if (depth_ == 0) Compact();
}

void RoutineRunner::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return e->dead; }),
                 entries_.end());
}

void RoutineRunner::MoveTo(RoutineRunner& other, const std::unordered_set<const Component*>& owners) {
  for (auto& e : entries_) {
    if (!e->dead && owners.count(e->ownerPtr)) {
      other.entries_.push_back(std::make_unique<Entry>(
          Entry{e->owner, e->ownerPtr, e->name, std::move(e->routine)}));
      e->dead = true;
    }
  }
  if (depth_ == 0) Compact();
}

}  // namespace ts
