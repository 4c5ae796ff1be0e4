/*
 * Keeps the list of animators for one scene and advances them each frame, telling each whether to
 * pose its limbs. An animator belongs to one system at a time, recorded in its rt_.system, and Add
 * and Remove keep that pointer and the list in step. Update first hands over animators that
 * changed scene, then refreshes the culling inputs, then runs the pass, during which removals
 * leave null slots.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/ViewDetail.h"

namespace ts {

AnimationSystem::~AnimationSystem() {
  for (Animator* a : animators_) {
    if (!a || a->rt_.system != this) continue;
    // Cleared before the handover, so that Add in the new system does not call Remove here and
    // change the list under this loop.
    a->rt_.system = nullptr;
    Scene* s = a->GetScene();
    if (s && s != &GetScene() && s->GetState() != Scene::State::Unloading)
      s->System<AnimationSystem>().Add(a);
  }
}

void AnimationSystem::Add(Animator* animator) {
  if (animator->rt_.system == this) return;
  if (animator->rt_.system) animator->rt_.system->Remove(animator);
  animator->rt_.system = this;
  animators_.push_back(animator);
}

void AnimationSystem::Remove(Animator* animator) {
  if (animator->rt_.system == this) animator->rt_.system = nullptr;
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  // Erasing during a pass would shift later animators to other indices and make the loop skip one.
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
  // An animator whose object was moved into another scene is advanced by that scene's system.
  for (size_t i = 0; i < animators_.size();) {
    Animator* a = animators_[i];
    Scene* s = a ? a->GetScene() : nullptr;
    if (s && s != &GetScene()) {
      s->System<AnimationSystem>().Add(a);  // removes it here
      continue;
    }
    ++i;
  }
  // Comes after the handover, so animators change systems even in a paused frame.
  if (dt <= 0) return;
  // The main camera's view, when the renderer has published one.
  if (const ViewDetail* detail = GetScene().FindSystem<ViewDetail>();
      detail && detail->View().HasCamera()) {
    SetFocus(detail->View().Focus(), ViewDetail::kPoseRadius);
    SetView(detail->View().View(), ViewDetail::kViewMargin);
  }
  ++iterating_;
  // Animators enabled by an event callback start with the next frame.
  size_t n = animators_.size();
  // Goes by index because a callback may add animators and reallocate the vector.
  for (size_t i = 0; i < n; ++i)
    if (Animator* a = animators_[i]) a->Advance(dt, !Culled(*a));
  --iterating_;
  if (iterating_ == 0)
    animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

void AnimationSystem::SetFocus(Vec3 point, float radius) {
  // Height is not checked because the distance test uses x and z alone.
  if (!std::isfinite(point.x) || !std::isfinite(point.z) || !std::isfinite(radius)) return;
  focus_ = point;
  focusRadius_ = radius;
}

void AnimationSystem::SetView(const Frustum& view, float margin) {
  view_ = view;
  viewMargin_ = std::isfinite(margin) ? std::max(margin, 0.0f) : 0.0f;
}

bool AnimationSystem::Culled(const Animator& animator) const {
  if (!animator.cullWhenFar) return false;
  const Vec3 p = animator.transform().Position();
  if (!view_.ContainsSphere(p, viewMargin_)) return true;
  if (focusRadius_ <= 0) return false;
  const float dx = p.x - focus_.x, dz = p.z - focus_.z;
  // Compares squares to avoid a root: radius 10 with dx = 6 and dz = 9 gives 117 > 100, so it is
  // culled.
  return dx * dx + dz * dz > focusRadius_ * focusRadius_;
}

}  // namespace ts
