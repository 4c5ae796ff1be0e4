/*
 * Drives the boss from one repeating timer and a set of delayed calls. Start copies the level's
 * record into the fields, then ToggleWalking chooses the step by whether the agent is stopped: a
 * walking boss halts and announces a summon, a standing one announces a teleport. The announcement
 * stores its spots in members and ReleaseMinions, SpawnTomb or Teleport uses them when the warning
 * time is over. These delayed steps test m_dead first, because the boss may have died in between.
 * GetDamage and Die add the tint and the sweep of the arena to what Enemy does.
 */
#include "enemies/Boss.h"

#include <algorithm>
#include <string>

#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/MeshRenderer.h"
#include "services/SoundManager.h"

namespace ts {

namespace {

// Takes a pointer to the manager's member rather than the clip itself, so the clip is read only
// once a manager is known to exist. Without one there is no sound.
void PlaySound(SoundManager::Clip SoundManager::*clip) {
  if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(sm->*clip);
}

// An empty prefab reference spawns nothing, so a missing effect does not stop the step that wanted
// it.
void Spawn(const Ref<GameObject>& prefab, Vec3 position, Quat rotation) {
  if (const GameObject* g = prefab.get()) GameObject::Instantiate(g, position, rotation);
}

}  // namespace

Boss::Boss() {
  min_levelAppearance = 1;
  m_health = 1;
  m_loot = 1;
}

// ---- set-up ----

int Boss::RecordIndexForLevel(int level, int records) {
  // Answered before the clamp, whose upper bound would otherwise fall below its lower one.
  if (records <= 0) return -1;
  // The division drops the remainder: level 10 gives 0 and level 25 gives 1. Level 5 gives -1,
  // raised to 0, and level 90 with five records gives 8, lowered to 4.
  return std::clamp(level / 10 - 1, 0, records - 1);
}

void Boss::Start() {
  // Has to come first, because it looks up the agent and the animator that the record is applied
  // to below.
  Enemy::Start();
  LevelManager* lm = LevelManager::get();
  // Without a level manager the boss takes the first record, as at level 10.
  const int level = lm ? lm->m_currentLevel : 10;
  const BossesConfig* table = bossesConfig.get();
  const int records = table ? static_cast<int>(table->bossesConfig.size()) : 0;
  const int index = RecordIndexForLevel(level, records);
  if (index < 0) {
    Log::Error("the boss has no boss table; it keeps its own settings");
  } else {
    if (index != level / 10 - 1)
      Log::Warning("level " + std::to_string(level) + " has no boss record; using record " +
                   std::to_string(index));
    recordIndex_ = index;
    const BossConfig& record = table->bossesConfig[static_cast<size_t>(index)];
    ShowModel(record.meshIndex);
    m_health = static_cast<float>(record.health);
    m_loot = record.loot;
    if (NavMeshAgent* agent = navMeshAgent.get()) {
      agent->speed = record.speed;
      agent->acceleration = record.acceleration;
    }
    actionFrequencyInit = record.actionFrequencyInit;
    actionFrequencyRepeat = record.actionFrequencyRepeat;
    distanceToPlayerTeleport = record.distanceToPlayerTeleport;
    distanceEnemySpawn = record.distanceEnemySpawn;
    numEnemiesPerSpawning = record.numEnemiesPerSpawning;
  }
  // Started after the record is applied, so its timings count. With 5 and 3 the boss halts at 5 s,
  // the summon lands at 6, the teleport is announced at 8 and lands at 9, and the next halt is at
  // 11. A repeat shorter than WARNING_TIME would start the next step before the pending one has
  // landed.
  InvokeRepeating("ToggleWalking", actionFrequencyInit, actionFrequencyRepeat);
  // Enemy::Start took the maximum from the health before the record was read. Left at 1 with a
  // record of 500, the ratio would begin at 500 and the boss would not redden until almost dead.
  m_max_health = m_health;
  ApplyTint();
}

void Boss::ShowModel(int meshIndex) {
  GameObject* holder = gameObject()->GetChild(0);
  if (!holder) return;
  const int n = holder->transform().ChildCount();
  // Starts at 1 so that the shared child 0 keeps its state.
  for (int i = 1; i < n; ++i) holder->GetChild(i)->SetActive(false);
  if (GameObject* model = holder->GetChild(meshIndex))
    model->SetActive(true);
  else
    Log::Error("boss model " + std::to_string(meshIndex) + " does not exist (" + std::to_string(n) +
               " children)");
  // The animator poses the limbs of the model now shown.
  if (Animator* a = anim.get()) a->Rebind();
}

// ---- the action cycle ----

void Boss::ToggleWalking() {
  if (m_dead) return;
  NavMeshAgent* agent = navMeshAgent.get();
  // The agent's stopped state is the only memory of which step comes next. A hit can resume a
  // standing boss through Enemy::GetDamage, and the next tick then summons again instead of
  // teleporting.
  if (agent && agent->IsStopped())
    TeleportWithWarning();
  else
    StopWalking();
}

void Boss::StopWalking() {
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->Stop();
  SetAnimBool("idle", true);
  // Draws of 60 to 99 raise a tomb and 0 to 59 raise minions, so 40 in 100 summons are tombs.
  if (Random::Range(0, 100) >= TOMB_CHANCE_THRESHOLD)
    SpawnTombWithWarning();
  else
    SpawnEnemiesWithWarning();
}

Vec3 Boss::MinionPosition(int i) const {
  const int n = std::max(1, numEnemiesPerSpawning);
  // With four minions side is -1, -0.5, 0 and 0.5, so it never reaches 1. The direction is
  // normalised afterwards, which puts each minion at the same distance from the boss.
  const float side = 2.0f * static_cast<float>(i) / static_cast<float>(n) - 1.0f;
  const Vec3 d = (transform().Forward() + transform().Right() * side).Normalized();
  return transform().Position() + d * distanceEnemySpawn;
}

Vec3 Boss::TombPosition() const {
  return transform().Position() + transform().Forward() * distanceEnemySpawn;
}

void Boss::SpawnEnemiesWithWarning() {
  if (m_dead) return;
  GameManager* gm = GameManager::get();
  minionSpots_.clear();
  summonRotation_ = transform().Rotation();
  for (int i = 0; i < numEnemiesPerSpawning; ++i) {
    minionSpots_.push_back(MinionPosition(i));
    Spawn(gm->m_spawnerWarningPrefab, minionSpots_.back(), summonRotation_);
  }
  PlaySound(&SoundManager::m_enemySpawnClip);
  Invoke("ReleaseMinions", WARNING_TIME);
}

void Boss::ReleaseMinions() {
  if (m_dead) return;
  // The spots are taken out of the member so that they serve one release only; a further call
  // without a warning finds none and works out a new fan.
  std::vector<Vec3> spots = std::move(minionSpots_);
  minionSpots_.clear();
  if (spots.empty()) {  // called without a warning: the fan as the boss stands now
    summonRotation_ = transform().Rotation();
    for (int i = 0; i < numEnemiesPerSpawning; ++i) spots.push_back(MinionPosition(i));
  }
  GameManager* gm = GameManager::get();
  LevelManager* lm = LevelManager::get();
  Zombie* prefab = gm->m_zombiePrefab.get();
  if (!prefab || !lm) return;
  const std::vector<int>& kinds = lm->m_zombieConfigIndexes;
  if (kinds.empty()) {
    Log::Warning("no zombie kind is allowed at level " + std::to_string(lm->m_currentLevel) +
                 "; the boss raises nothing");
    return;
  }
  for (const Vec3& p : spots) {
    // The kind is written to the shared prefab just before each copy is made, so minions of one
    // summon can differ. The prefab keeps the last kind drawn.
    prefab->zombieConfigIndex =
        kinds[static_cast<size_t>(Random::Range(0, static_cast<int>(kinds.size())))];
    GameObject::Instantiate(prefab, p, summonRotation_);
    Spawn(gm->m_enemySpawnParticlesPrefab, p, Quat::Identity());
    // Enemy::Die takes one off this count for each death, so each minion has to be added when it
    // appears.
    gm->m_numEnemies += 1;
    LevelStats::Count(&LevelStats::enemiesSpawned);
  }
}

void Boss::SpawnTombWithWarning() {
  if (m_dead) return;
  // Fixed at the warning, as the boss may walk or turn before SpawnTomb runs.
  tombSpot_ = TombPosition();
  summonRotation_ = transform().Rotation();
  Spawn(GameManager::get()->m_spawnerWarningPrefab, tombSpot_, summonRotation_);
  PlaySound(&SoundManager::m_enemySpawnClip);
  Invoke("SpawnTomb", WARNING_TIME);
}

void Boss::SpawnTomb() {
  if (m_dead) return;
  const Vec3 p = tombSpot_;
  // A working tomb, not added to the level's tomb count; its destruction lowers the count like
  // any tomb's.
  Spawn(m_enemySpawnerPrefab, p, summonRotation_);
  Spawn(GameManager::get()->m_enemySpawnParticlesPrefab, p, Quat::Identity());
}

Vec3 Boss::GetRandomPositionInBounds() const {
  // Extents are half sizes: the default centre 0 and extent 10 give -10 to 10 on x and z. The
  // height is not drawn; targets lie at y = 0.
  const ZoneBounds& b = m_teleportZoneBounds;
  const float x = Random::Range(b.center.x - b.extents.x, b.center.x + b.extents.x);
  const float z = Random::Range(b.center.z - b.extents.z, b.center.z + b.extents.z);
  return {x, 0, z};
}

void Boss::TeleportWithWarning() {
  if (m_dead) return;
  // Drawn now and stored, so the warning at the far end marks the very spot Teleport will use.
  teleportPosition = GetRandomPositionInBounds();
  GameManager* gm = GameManager::get();
  const Vec3 lift{0, TELEPORT_EFFECT_HEIGHT, 0};
  Spawn(gm->m_bossTeleportWarningParticlesPrefab, transform().Position() + lift,
        transform().Rotation());
  Spawn(gm->m_bossTeleportWarningParticlesPrefab, teleportPosition + lift, transform().Rotation());
  PlaySound(&SoundManager::m_teleportStartClip);
  teleportPending_ = true;
  Invoke("Teleport", WARNING_TIME);
}

void Boss::Startwalking() {
  TeleportWithWarning();
}

void Boss::Teleport() {
  // Cleared before the death test, otherwise a boss killed during the warning would report a
  // pending teleport for good.
  teleportPending_ = false;
  if (m_dead) return;
  GameManager* gm = GameManager::get();
  const Vec3 lift{0, TELEPORT_EFFECT_HEIGHT, 0};
  Spawn(gm->m_bossTeleportParticlesPrefab, transform().Position() + lift, transform().Rotation());
  // The move stands between the two effects so that one marks the place left and the other the
  // place reached. The destination is set after it, from the new position.
  transform().SetPosition(teleportPosition);  // the agent follows its object
  SetDestinationToHero();
  Spawn(gm->m_bossTeleportParticlesPrefab, transform().Position() + lift, transform().Rotation());
  PlaySound(&SoundManager::m_teleportEndClip);
  if (NavMeshAgent* agent = navMeshAgent.get()) agent->Resume();
  SetAnimBool("idle", false);
}

// ---- damage and death ----

void Boss::GetDamage(float damage) {
  if (m_dead) return;
  // This may call Die, so m_dead is tested again below and only a boss that survives plays the hit
  // reaction.
  Enemy::GetDamage(damage);
  if (!m_dead)
    if (Animator* a = anim.get()) a->SetTrigger("hit");
  ApplyTint();
}

Color Boss::Tint() const {
  // An overkill leaves the health below 0: the colour stays a colour.
  const float r = std::clamp(GetCurrentHealthRatio(), 0.0f, 1.0f);
  // With 50 of 200 health left r is 0.25 and the tint is (1, 0.25, 0.25); full health gives white,
  // which leaves the model's colours alone.
  return {1, r, r, 1};
}

void Boss::ApplyTint() {
  // Every part of the model shown turns red as the boss weakens (the model is built of one
  // renderer per limb, so all of them take the colour).
  GameObject* holder = gameObject()->GetChild(0);
  if (!holder) return;
  const Color tint = Tint();
  for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>()) r->SetColor(tint);
}

void Boss::Die() {
  // Sets m_dead and pays for the boss before the others are struck.
  Enemy::Die();
  // Every other enemy still alive dies through its own damage path and pays its loot; bodies
  // and destroyed tombs ignore the hit.
  for (Enemy* e : Enemy::FindAll())
    if (e != this && !e->m_dead) e->GetDamage(DEATH_DAMAGE);
  for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>()) s->GetDamage(DEATH_DAMAGE);
  // The transform can still be read, because Enemy::Die destroys the object after a delay and not
  // at once.
  Spawn(GameManager::get()->m_bossDeathParticlesPrefab, transform().Position(),
        transform().Rotation());
}

void Boss::Reflect(Fields& f) {
  Enemy::Reflect(f);
  f("bossesConfig", bossesConfig);
  f("actionFrequencyInit", actionFrequencyInit);
  f("actionFrequencyRepeat", actionFrequencyRepeat);
  f("distanceToPlayerTeleport", distanceToPlayerTeleport);
  f("distanceEnemySpawn", distanceEnemySpawn);
  f("numEnemiesPerSpawning", numEnemiesPerSpawning);
  f("m_teleportZoneBounds.center", m_teleportZoneBounds.center);
  f("m_teleportZoneBounds.extents", m_teleportZoneBounds.extents);
  f("m_enemySpawnerPrefab", m_enemySpawnerPrefab);
  f("teleportPosition", teleportPosition);
  // Invoke and InvokeRepeating name their target by string, so these names must match the ones
  // passed there.
  f.method("ToggleWalking", &Boss::ToggleWalking);
  f.method("ReleaseMinions", &Boss::ReleaseMinions);
  f.method("SpawnTomb", &Boss::SpawnTomb);
  f.method("Teleport", &Boss::Teleport);
}

}  // namespace ts
