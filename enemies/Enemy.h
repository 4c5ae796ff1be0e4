#pragma once
// Base of every creature that hunts the hero (zombies and the boss). It walks the navigation mesh
// toward the hero, bites when it has arrived close to it, takes damage from bullets and grenades,
// and on death pays its loot, lowers the level's enemy count and leaves its body for a while. It
// can be made to stand idle for a time (the fear powerup) or to flee.
//
// Expected object layout: the root holds this component, a NavMeshAgent, an AudioSource and the
// body collider (tag and layer "Enemy"); the first child holds a collider of its own (the tap
// target) and the model variants; the animator (parameters "idle", "dead", "deathType", "eat")
// is on the root or below it.
#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshAgent.h"

namespace ts {

class Collider;
class Hero;

class Enemy : public Component {
  TS_COMPONENT(Enemy)

 public:
  using Clip = std::shared_ptr<const AudioClip>;

  // How long a dead body stays before it is removed (game time).
  static constexpr float ENEMY_DEAD_DISSAPEAR_TIME = 30.0f;
  // A bite lands within this straight-line distance of the hero.
  static constexpr float BITE_DISTANCE = 3.0f;
  static constexpr float CHECK_PATH_PERIOD = 0.3f;
  static constexpr float BOSS_FIGHT_CHECK_PATH_PERIOD = 3.0f;
  static constexpr float FLEE_DISTANCE = 30.0f;

  Ref<AudioSource> mAudioSource;   // found on the enemy at set-up
  Ref<Animator> anim;              // found on the enemy or below it at set-up
  Ref<NavMeshAgent> navMeshAgent;  // found on the enemy at set-up and enabled
  float m_max_health = 0;
  int min_levelAppearance = 1;
  float m_health = 1;
  int m_loot = 1;
  bool m_dead = false;
  Clip m_gargleClip;  // on every hit
  Clip m_attackClip;  // on every bite that lands
  Ref<GameObject> m_deathParticles;

  // Set-up before the first frame: full health, parts found, sent toward the hero, path check
  // started.
  void Start() override;
  virtual void GetDamage(float damage);
  virtual void Die();

  // Chase and bite, on the repeating timer "CheckPath".
  void CheckPath();
  // Stands still with the idle animation for `seconds` of game time, then walks on.
  void BeIdleForSeconds(float seconds);
  void ResumeNavMesh();
  // Runs 30 units straight away from the hero.
  void Flee(Vec3 position);

  // Every Enemy of the loaded scenes, alive or a dead body not yet removed.
  static std::vector<Enemy*> FindAll();
  // m_health / m_max_health (0 before the set-up has given a maximum).
  float GetCurrentHealthRatio() const;

  void OnTriggerEnter(Collider& other) override;
  void Reflect(Fields& f) override;

 protected:
  // The level's hero, or none.
  static Hero* FindHero();
  void SetDestinationToHero();
  void SetAnimBool(const char* name, bool value);
};

}  // namespace ts
