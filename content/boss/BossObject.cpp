/*
 * Assembles the arena boss as a root that moves and collides, with one child that holds the models
 * and the tap trigger. Create builds the objects and their physics parts first, then adds Boss and
 * fills in its table, prefabs and clips from the shared stores. The root is switched off last, so
 * the caller receives a complete but inactive boss.
 */
#include "content/boss/BossObject.h"

#include "content/audio/SoundNames.h"
#include "content/boss/BossAnimations.h"
#include "content/boss/BossModel.h"
#include "content/boss/BossesConfigReader.h"
#include "content/enemies/EnemyEffects.h"
#include "content/enemies/ZombieTemplate.h"
#include "content/maze/MazeTemplates.h"
#include "content/templates/Templates.h"
#include "enemies/Boss.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace ts {

namespace {

// Gives null for a path that is not registered, so an absent sound leaves the boss's clip field
// empty.
std::shared_ptr<const AudioClip> Clip(const char* path) {
  return AudioClips::Has(path) ? AudioClips::Load(path) : nullptr;
}

// The game's boss table; a missing or faulty one stops the game with its message.
std::shared_ptr<const BossesConfig> GameTable() {
  std::string error;
  if (auto table = BossesConfigReader::Default(&error)) return table;
  Log::Error(error);
  Application::Quit();
  // The empty table keeps the result non-null, so Create can still finish building the boss after
  // Quit has been called.
  return std::make_shared<BossesConfig>();
}

}  // namespace

Boss* BossObject::Create(Scene& scene, Vec3 position, Vec3 facing) {
  const int enemyLayer = ZombieTemplate::EnsureLayer("Enemy", 9);
  const int tapLayer = ZombieTemplate::EnsureLayer("EnemyTap", 10);

  GameObject* root = scene.CreateObject("Boss");
  root->SetTag("Enemy");
  root->SetLayer(enemyLayer);
  root->transform().SetPosition(position);
  // Taking the height from position keeps the target level with the boss, which turns without
  // tilting: standing at height 0, a facing point of (3, 2, 5) becomes (3, 0, 5).
  root->transform().LookAt({facing.x, position.y, facing.z});

  GameObject* model = scene.CreateObject("Model", &root->transform());
  model->SetTag("EnemyTap");
  model->SetLayer(tapLayer);
  auto* tap = model->AddComponent<CapsuleCollider>();
  tap->isTrigger = true;
  // Larger than the body on every side: radius 0.9 + 0.5 = 1.4 and height 4.2 + 0.6 = 4.8 around
  // the same centre, so it reaches 0.3 beyond the body at top and bottom.
  tap->radius = BODY_RADIUS + 0.5f;
  tap->height = BODY_HEIGHT + 0.6f;
  tap->center = {0, BODY_HEIGHT / 2, 0};
  // The holder must have no other children before this call, because a record's meshIndex is used
  // as a child index.
  BossModel::BuildAll(scene, &model->transform());

  auto* agent = root->AddComponent<NavMeshAgent>();
  agent->radius = BODY_RADIUS;
  agent->height = BODY_HEIGHT;
  agent->stoppingDistance = STOPPING_DISTANCE;
  agent->angularSpeed = 160;
  root->AddComponent<AudioSource>();
  auto* body = root->AddComponent<CapsuleCollider>();
  body->radius = BODY_RADIUS;
  body->height = BODY_HEIGHT;
  body->center = {0, BODY_HEIGHT / 2, 0};
  auto* rb = root->AddComponent<Rigidbody>();
  // Forces and gravity must not move the root, since the NavMeshAgent steers the same transform.
  rb->isKinematic = true;
  rb->useGravity = false;
  root->AddComponent<Animator>()->controller = BossAnimations::Controller();

  Boss* boss = root->AddComponent<Boss>();
  boss->bossesConfig = GameTable();
  // Looked up, not built, here: the tomb and death particle templates must already be in the
  // store.
  boss->m_enemySpawnerPrefab = Templates::Find(MazeTemplates::TOMB);
  boss->m_gargleClip = Clip(SoundNames::BOSS_GARGLE);
  boss->m_attackClip = Clip(SoundNames::BOSS_BITE);
  boss->m_deathParticles = Templates::Find(EnemyEffects::DEATH_PARTICLES);
  // Asleep, the boss is at full strength: the HUD's gauge shows a full bar until it wakes and
  // takes its numbers from the boss table.
  boss->m_max_health = boss->m_health;
  root->SetActive(false);
  return boss;
}

}  // namespace ts
