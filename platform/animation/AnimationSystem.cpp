#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace ts {

void AnimationSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (iterating_ > 0)
    *it = nullptr;  // an event callback disabled it; compacted after the pass
  else
    animators_.erase(it);
}

size_t AnimationSystem::Count() const {
  return static_cast<size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::Update(float dt) {
  if (dt <= 0) return;
  ++iterating_;
  // Animators enabled by an event callback start with the next frame.
  size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt);
  --iterating_;
  if (iterating_ == 0)
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace ts
