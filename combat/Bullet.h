#pragma once
// A fired bullet: a pooled object with a rigid body, a trigger collider and the tag "Bullet".
// Activation pushes it along m_direction; its first contact with an enemy (unless perforating),
// a tomb or anything else but the hero and other bullets, or 5 s of game time, sends it back to
// the bullet pool. Enemies and tombs touched take m_damage.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class Enemy;
class Rigidbody;

class Bullet : public Component {
  TS_COMPONENT(Bullet)

 public:
  static constexpr float LIFE_TIME = 5.0f;

  Vec3 m_direction{0, 0, 1};   // set before activation
  float m_force = 10;          // strength of the push at activation
  float m_damage = 0;          // per hit, the weapon's damage
  bool m_perforating = false;  // flies on through enemies
  Ref<Rigidbody> m_rb;

  // Back to the pool (timer "PoolBack" and hits).
  void PoolBack();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void Reflect(Fields& f) override;

 private:
  void SpawnHitParticles();

  // Enemies this flight has damaged: an enemy whose body has several colliders is hit once by
  // a perforating bullet. Cleared at every activation; runtime state, not listed in Reflect().
  std::vector<Ref<Enemy>> flightHits_;
};

}  // namespace ts
