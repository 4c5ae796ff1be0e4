#pragma once
// Advances every enabled Animator of a scene once per frame, after Update, timers and routines,
// by the frame's game time (scaled: a paused game does not animate).
//
// Cost: per animator and frame, its state machines (a few conditions per transition) and, when
// posed, one sample of each animated limb's keys per playing clip plus a transform write per
// limb; an animator culled by the level of detail below skips the posing, the dearest part.
#include <cstddef>
#include <vector>

#include "platform/core/Frustum.h"
#include "platform/core/Math.h"
#include "platform/core/SceneSystem.h"

namespace ts {

class Animator;

class AnimationSystem : public SceneSystem {
 public:
  explicit AnimationSystem(Scene& scene) : SceneSystem(scene) {}
  // Animators whose objects were moved into another scene (kept across loads) go on there.
  ~AnimationSystem() override;
  int Order() const override { return 10; }

  size_t Count() const;

  void Update(float dt) override;

  // Level of detail: animators marked cullWhenFar farther than `radius` from `point` (on the
  // ground plane) are not posed. A radius of 0 or less (the default) poses every animator.
  // Each update takes both from the scene's ViewDetail (the main camera) when it has a view;
  // these calls set them for a scene without a camera.
  void SetFocus(Vec3 point, float radius);
  // And those whose position lies farther than `margin` outside the camera's view: nobody sees
  // their limbs. Until a view is set, no animator is culled for it.
  void SetView(const Frustum& view, float margin);

 private:
  // Animators join in OnEnable and leave in OnDisable.
  friend class Animator;
  // Registers an animator here (and nowhere else).
  void Add(Animator* animator);
  void Remove(Animator* animator);
  bool Culled(const Animator& animator) const;

  Vec3 focus_;
  float focusRadius_ = 0;
  Frustum view_;
  float viewMargin_ = 0;
  std::vector<Animator*> animators_;  // nullptr where removed during a pass
  int iterating_ = 0;
};

}  // namespace ts
