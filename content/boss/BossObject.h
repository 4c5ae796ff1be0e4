#pragma once
// The boss of the arena scene, built straight into the scene (it is never copied):
//
//   Boss (root)   tag and layer "Enemy": Boss, NavMeshAgent, AudioSource, the body
//                 (CapsuleCollider) on a kinematic Rigidbody, Animator (boss controller)
//     Model       tag and layer "EnemyTap": the tap target, a trigger around the body; its
//                 children are "Shared" and the five boss models (meshIndex 1..5)
//
// The object is left inactive: the level's first tap wakes it.
#include "platform/core/Math.h"

namespace ts {

class Boss;
class Scene;

class BossObject {
 public:
  static constexpr float BODY_RADIUS = 0.9f;
  static constexpr float BODY_HEIGHT = 4.2f;
  // The boss stops this far before the hero, well inside biting distance.
  static constexpr float STOPPING_DISTANCE = 2.0f;

  // The boss standing at `position`, facing `facing` (a point on the ground).
  static Boss* Create(Scene& scene, Vec3 position, Vec3 facing);
};

}  // namespace ts
