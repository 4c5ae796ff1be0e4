/*
 * Runs an enemy's life from the chase to the pay-out at death. Start looks up the components and
 * starts the CheckPath timer, which bites when the enemy has arrived near the hero and then aims
 * the agent at him again. GetDamage lowers the health and calls Die once none is left; Die settles
 * counts and gold, shuts down colliders and agent, and leaves the body for a while. The looked-up
 * components may be absent, so they are tested at each use. Subclasses such as Boss extend Start,
 * GetDamage and Die and call these versions.
 */
#include "enemies/Enemy.h"

#include "combat/Hero.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"

namespace ts {

namespace {

void DisableColliders(GameObject* g) {
  if (!g) return;
  // Covers only the object itself, not its children, which is why Die calls it for the first child
  // as well.
  for (Collider* c : g->GetComponents<Collider>()) c->SetEnabled(false);
}

}  // namespace

// ---- set-up ----

void Enemy::Start() {
  // The health at this moment counts as full. A subclass that changes m_health later in its own
  // Start has to set the maximum again.
  m_max_health = m_health;
  mAudioSource = GetComponent<AudioSource>();
  anim = gameObject()->GetComponentInChildren<Animator>(true);
  navMeshAgent = GetComponent<NavMeshAgent>();
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->SetEnabled(true);
  SetDestinationToHero();
  LevelManager* lm = LevelManager::get();
  const bool bossFight = lm && lm->IsBossFight();
  // The period is chosen once, here, and does not change if the kind of fight changes later.
  InvokeRepeating("CheckPath", 0, bossFight ? BOSS_FIGHT_CHECK_PATH_PERIOD : CHECK_PATH_PERIOD);
}

// ---- chase and bite ----

void Enemy::CheckPath() {
  // The timer can still fire while the body lies waiting to be destroyed.
  if (m_dead) return;
  Hero* hero = FindHero();
  if (!hero) return;
  const Vec3 target = hero->transform().Position();
  NavMeshAgent* agent = navMeshAgent.get();
  // Arrived at the last destination (an agent still planning or without a mesh reports an
  // infinite distance and does not count as arrived).
  if (agent && agent->RemainingDistance() <= agent->stoppingDistance) {
    // Arriving means reaching where the hero was when the destination was set. He may have moved
    // since, so his present distance decides the bite.
    if (Distance(transform().Position(), target) <= BITE_DISTANCE) {
      // The attack sound depends on the hero's answer, so a bite he reports as false stays silent.
      if (hero->GetDamage(1)) {
        if (AudioSource* source = mAudioSource.get()) source->PlayOneShot(m_attackClip);
      }
      if (hero->m_dead) SetAnimBool("eat", true);
    }
    // Outside a boss fight this timer corrects the course only on arrival; until then the enemy
    // walks to the hero's earlier position, unless a hit or OnTriggerEnter redirects it.
    agent->SetDestination(target);
  }
  // In a boss fight the destination follows the hero on every check, whatever the distance.
  LevelManager* lm = LevelManager::get();
  if (agent && lm && lm->IsBossFight()) agent->SetDestination(target);
}

void Enemy::OnTriggerEnter(Collider& other) {
  if (m_dead || !other.CompareTag("Hero")) return;
  NavMeshAgent* agent = navMeshAgent.get();
  if (!agent) return;
  Hero* hero = FindHero();
  // Without a registered hero the position of the touching collider serves instead.
  agent->SetDestination(hero ? hero->transform().Position() : other.transform().Position());
}

// ---- damage and death ----

void Enemy::GetDamage(float damage) {
  if (m_dead) return;
  m_health -= damage;
  if (AudioSource* source = mAudioSource.get()) source->PlayOneShot(m_gargleClip);
  if (gameObject()->CompareTag("Enemy") && m_health > 0) {
    // A hit wakes a frightened enemy and sends it after the hero.
    SetDestinationToHero();
    if (NavMeshAgent* agent = navMeshAgent.get()) agent->Resume();
    SetAnimBool("idle", false);
  }
  // Health of exactly 0 is death. Die is virtual, so a boss runs its own version from here.
  if (m_health <= 0) Die();
}

// Does not test m_dead itself. GetDamage does so before calling, which keeps the count, the gold
// and the kill from being booked twice.
void Enemy::Die() {
  GameManager* gm = GameManager::get();
  CanvasManager* canvas = CanvasManager::get();
  gm->m_numEnemies -= 1;
  LevelStats::Count(&LevelStats::kills);
  if (UiText* label = canvas->m_gold.get())
    Tweens::PunchScale(label->gameObject(), Vec3::One(), 1.5f);

  // Paid at the multiplier in force before this kill is registered; the multiplier's fraction
  // is dropped before multiplying.
  const int amount = m_loot * static_cast<int>(gm->m_goldMultiplierBonus);
  // With loot 3 and a multiplier of 2.7 the amount is 3 * 2 = 6, not 8; a multiplier below 1 would
  // pay nothing.
  gm->AddGold(amount);
  canvas->GainGold(amount);
  // One coin effect per unit of gold, so an amount of 6 makes six.
  if (const GameObject* coin = gm->m_coinEarnedEffectPrefab.get())
    for (int i = 0; i < amount; ++i) GameObject::Instantiate(coin, &transform());

  m_dead = true;
  DisableColliders(gameObject());
  DisableColliders(gameObject()->GetChild(0));
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->SetEnabled(false);

  if (Animator* a = anim.get()) {
    // Picks one of the values 0 to 3, and does so before "dead" is set so that the choice is in
    // place when the death animation starts.
    a->SetInt("deathType", Random::Range(0, 4));
    a->SetBool("dead", true);
  }

  // Only a hero aiming at this very enemy stops shooting; one busy with another target is left
  // alone. Clearing the target keeps him from holding on to a body about to vanish.
  if (Hero* hero = FindHero(); hero && hero->targetedEnemy.get() == gameObject()) {
    if (Animator* heroAnim = hero->anim.get()) heroAnim->SetBool("Shoot_b", false);
    hero->targetedEnemy = nullptr;
  }

  if (const GameObject* particles = m_deathParticles.get())
    GameObject::Instantiate(particles, transform().Position(), Quat::Identity());
  GameObject::Destroy(gameObject(), ENEMY_DEAD_DISSAPEAR_TIME);

  // Passes the full health, since what remains is 0 or less by now. It comes after the payment, so
  // this kill can raise only later rewards.
  gm->RegisterBonusMultiplierEnemyDeath(m_max_health);
}

// ---- idling and fleeing ----

void Enemy::BeIdleForSeconds(float seconds) {
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->Stop();
  SetAnimBool("idle", true);
  // A hit may set the enemy walking before the time is up; the delayed call then merely repeats
  // the resume.
  Invoke("ResumeNavMesh", seconds);
}

void Enemy::ResumeNavMesh() {
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->Resume();
  SetAnimBool("idle", false);
}

void Enemy::Flee(Vec3 /*position*/) {
  // The enemy always runs from the hero, wherever the caller names.
  Hero* hero = FindHero();
  NavMeshAgent* agent = navMeshAgent.get();
  if (!hero || !agent) return;
  const Vec3 away = (transform().Position() - hero->transform().Position()).Normalized();
  agent->Stop();
  SetAnimBool("idle", true);
  // The distance is measured from where the enemy stands, not from the hero: at x = 3 with the
  // hero at 0, it runs towards larger x.
  agent->SetDestination(transform().Position() + away * FLEE_DISTANCE);
  agent->Resume();
}

// ---- queries ----

std::vector<Enemy*> Enemy::FindAll() {
  return SceneManager::FindObjectsOfType<Enemy>();
}

float Enemy::GetCurrentHealthRatio() const {
  // A maximum of 0, as before Start on an enemy without health, gives 0 instead of a division by
  // zero. Overkill makes the ratio negative, so callers needing 0..1 must clamp it.
  return m_max_health > 0 ? m_health / m_max_health : 0.0f;
}

Hero* Enemy::FindHero() {
  // The result can be null, and callers test it before use.
  return GameManager::get()->m_hero.get();
}

void Enemy::SetDestinationToHero() {
  Hero* hero = FindHero();
  NavMeshAgent* agent = navMeshAgent.get();
  if (hero && agent) agent->SetDestination(hero->transform().Position());
}

void Enemy::SetAnimBool(const char* name, bool value) {
  if (Animator* a = anim.get()) a->SetBool(name, value);
}

void Enemy::Reflect(Fields& f) {
  f("mAudioSource", mAudioSource);
  f("anim", anim);
  f("navMeshAgent", navMeshAgent);
  f("m_max_health", m_max_health);
  f("min_levelAppearance", min_levelAppearance);
  f("m_health", m_health);
  f("m_loot", m_loot);
  f("m_dead", m_dead);
  f("m_gargleClip", m_gargleClip);
  f("m_attackClip", m_attackClip);
  f("m_deathParticles", m_deathParticles);
  // CheckPath and ResumeNavMesh are started by these names, so a rename must be made in both
  // places.
  f.method("CheckPath", &Enemy::CheckPath);
  f.method("ResumeNavMesh", &Enemy::ResumeNavMesh);
}

}  // namespace ts
