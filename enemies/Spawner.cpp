/*
 * Runs a tomb on named timers and a closing coroutine. A repeating check tests the level's state
 * and the shared enemy count, plays the warning and schedules a delayed raise, which copies the
 * zombie template and adds to that count. Damage lowers the tomb's health until Die pays out,
 * switches off its colliders and leaves the object to Sink, which removes it. Health at or below
 * zero is the mark of a destroyed tomb that both the check and the damage test read.
 */
#include "enemies/Spawner.h"

#include <cmath>

#include "combat/Hero.h"
#include "enemies/Zombie.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"
#include "services/SoundManager.h"

namespace ts {

void Spawner::Start() {
  // Drawn once, so the tomb keeps the same period for good; the header's bounds of 8 and 8 leave
  // no spread.
  m_spawnTime = Random::Range(m_minSpawnTime, m_maxSpawnTime);
  // With a period of 8 the checks fall 3, 11 and 19 s after this call.
  InvokeRepeating("CheckSpawning", FIRST_CHECK_DELAY, m_spawnTime);
}

void Spawner::CheckSpawning() {
  GameManager* gm = GameManager::get();
  // The timer is not cancelled, so ticks before the level starts, or while a destroyed tomb is
  // sinking, end here.
  if (m_health <= 0 || !gm->m_levelStarted) return;
  LevelManager* lm = LevelManager::get();
  // The maximum is tested here only, so tombs warning together may all spawn.
  if (!lm || gm->m_numEnemies >= lm->m_maxEnemies) return;
  if (const GameObject* warning = gm->m_spawnerWarningPrefab.get())
    GameObject::Instantiate(warning, &transform());
  if (SoundManager* sm = SoundManager::get())
    if (AudioSource* source = Audio()) source->PlayOneShot(sm->m_enemySpawnClip);
  Invoke("SpawnObject", SPAWN_WARNING_TIME);
}

void Spawner::SpawnObject() {
  GameManager* gm = GameManager::get();
  LevelManager* lm = LevelManager::get();
  Zombie* prefab = gm->m_zombiePrefab.get();
  if (!prefab || !lm) return;
  const std::vector<int>& kinds = lm->m_zombieConfigIndexes;
  if (kinds.empty()) {
    // No kind of the zombie table may appear at this level: nothing to raise.
    Log::Warning("no zombie kind is allowed at level " + std::to_string(lm->m_currentLevel) +
                 "; the tomb raises nothing");
    return;
  }
  // The kind is written into the shared template before copying, so the new zombie's Start finds
  // it in its own zombieConfigIndex. A later raise overwrites it.
  prefab->zombieConfigIndex =
      kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))];
  GameObject::Instantiate(prefab, transform().Position(), transform().Rotation());
  // CheckSpawning compares this count with the level's maximum, so it goes up only once a zombie
  // has really been made.
  gm->m_numEnemies += 1;
  LevelStats::Count(&LevelStats::enemiesSpawned);
  if (const GameObject* particles = gm->m_enemySpawnParticlesPrefab.get())
    GameObject::Instantiate(particles, &transform());
}

void Spawner::GetDamage(float damage) {
  if (m_health <= 0) return;  // destroyed: takes no more damage and dies only once
  if (const GameObject* particles = GameManager::get()->m_enemySpawnParticlesPrefab.get())
    GameObject::Instantiate(particles, &transform());
  m_health -= damage;
  // From 6 health, two hits of 4 leave 2 and then -2, and the second one calls Die.
  if (m_health <= 0) Die();
}

void Spawner::Die() {
  GameManager* gm = GameManager::get();
  CanvasManager* canvas = CanvasManager::get();
  // A flat reward: the bonus multiplier does not apply and the kill is not registered.
  gm->AddGold(DESTROY_GOLD);
  canvas->GainGold(DESTROY_GOLD);
  if (const GameObject* coin = gm->m_coinEarnedEffectPrefab.get())
    for (int i = 0; i < DESTROY_GOLD; ++i) GameObject::Instantiate(coin, &transform());
  // Placed by world position instead of under the tomb, so the burst does not sink or vanish with
  // it.
  if (const GameObject* particles = gm->m_destroyedParticlesPrefab.get())
    GameObject::Instantiate(particles, transform().Position(), Quat::Identity());
  // The object stays for the whole sinking time, so its colliders must go now or it would still
  // stop bullets and bodies.
  for (Collider* c : gameObject()->GetComponents<Collider>()) c->SetEnabled(false);
  if (SoundManager* sm = SoundManager::get())
    if (AudioSource* source = Audio()) source->PlayOneShot(sm->m_spawnerDestroyedClip);
  StartRoutine("Sink", Sink());
  gm->m_numEnemySpawners -= 1;
  LevelStats::Count(&LevelStats::tombsDestroyed);
  // The hero stops aiming, whatever it was aiming at, so it does not keep firing at the tomb.
  if (Hero* hero = gm->m_hero.get()) {
    if (Animator* heroAnim = hero->anim.get()) heroAnim->SetBool("Shoot_b", false);
    hero->targetedEnemy = nullptr;
  }
  if (UiText* label = canvas->m_gold.get())
    Tweens::PunchScale(label->gameObject(), Vec3::One(), 1.5f);
}

Routine Spawner::Sink() {
  const float end = Time::Now() + SINK_TIME;
  for (;;) {
    if (Time::Now() >= end) {
      GameObject::Destroy(gameObject());
      co_return;
    }
    co_await NextFrame{};
    const float t = Time::Now();
    // Only the sinking is scaled by frame time: 0.5 units a second over 5 s is about 2.5 units
    // down. The sideways shiver is at most 0.005 units a frame.
    transform().Translate({std::sin(30.0f * t) * 0.005f, -SINK_SPEED * Time::DeltaTime(), 0});
  }
}

AudioSource* Spawner::Audio() const {
  return GetComponent<AudioSource>();
}

void Spawner::Reflect(Fields& f) {
  f("m_prefab", m_prefab);
  f("m_minSpawnTime", m_minSpawnTime);
  f("m_maxSpawnTime", m_maxSpawnTime);
  f("m_health", m_health);
  f("m_warned", m_warned);
  f("m_spawnTime", m_spawnTime);
  // These names must match the strings given to InvokeRepeating and Invoke.
  f.method("CheckSpawning", &Spawner::CheckSpawning);
  f.method("SpawnObject", &Spawner::SpawnObject);
}

}  // namespace ts
