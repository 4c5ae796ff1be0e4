#pragma once
// The hero of a level scene being built:
//
//   Hero (root)          tag and layer "Hero": Hero, NavMeshAgent, AudioSource, Animator (the
//                        hero's controller), the body (CapsuleCollider) on a kinematic Rigidbody
//     Soldier            child 0, the procedural soldier; its direct child "JungleCommando_mesh"
//                        holds the gear the first hit costs him; "Weapons" (in the right hand)
//                        holds "Weapon_<name>" with a "ShootPoint" per catalogue weapon
//     Sensor             the sensing trigger volume for automatic targeting
//
// The follow camera is set separately (Hero::ViewCamera).
#include "platform/core/Math.h"

namespace ts {

class Hero;
class Scene;

class HeroObject {
 public:
  static constexpr const char* NAME = "Hero";
  static constexpr const char* LAYER = "Hero";
  static constexpr const char* SENSOR_NAME = "Sensor";
  // Walking: a little faster than the quickest zombie, turning almost at once.
  static constexpr float SPEED = 4.5f;
  static constexpr float ANGULAR_SPEED = 720.0f;
  static constexpr float ACCELERATION = 20.0f;
  static constexpr float STOPPING_DISTANCE = 0.1f;
  static constexpr float AGENT_RADIUS = 0.4f;
  static constexpr float HEIGHT = 1.8f;
  static constexpr float SENSOR_RADIUS = 10.0f;

  // Builds the hero at `position`, facing +z.
  static Hero* Create(Scene& scene, Vec3 position);
  // The hero's layer, defined in a free slot on first use.
  static int Layer();
};

}  // namespace ts
