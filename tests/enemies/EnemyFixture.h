#pragma once
// A small level for enemy tests: a walkable floor with its navigation mesh, the hero at the
// origin, the level manager and controller, the HUD with a gold label, and zombies and tombs
// added where a test wants them. Zombies are copies of the real zombie template built with a
// test table of kinds; the effect templates are plain named objects so their copies can be
// counted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/Hero.h"
#include "content/enemies/ZombieTemplate.h"
#include "content/ui/LevelHud.h"
#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieLifebar.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Prefs.h"
#include "services/SoundManager.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

class EnemyFixture : public SceneFixture {
 protected:
  // Kinds of the test table, by index.
  enum Kind { kWeak = 0, kTough = 1, kBig = 2 };

  static ZombieConfig MakeKind(const char* name, int meshIndex, float size, int health, int loot,
                               float speed) {
    ZombieConfig k;
    k.name = name;
    k.meshIndex = meshIndex;
    k.size = size;
    k.minLevelAppearance = 1;
    k.health = health;
    k.loot = loot;
    k.speed = speed;
    k.angularSpeed = 200;
    k.acceleration = 12;
    return k;
  }

  void SetUp() override {
    SceneFixture::SetUp();
    Prefs::Close();  // a fresh in-memory store
    Time::SetTimeScale(1);
    // Distinct stand-ins for the sounds, so each one can be told apart on a voice.
    gargle = AudioClips::Register("Test/Gargle",
                                  AudioClip::FromFloat("g", 1, std::vector<float>(441, 0.1f)));
    bite = AudioClips::Register("Test/Bite",
                                AudioClip::FromFloat("b", 1, std::vector<float>(441, 0.1f)));
    spawnClip = AudioClips::Register("Test/Spawn",
                                     AudioClip::FromFloat("s", 1, std::vector<float>(441, 0.1f)));
    destroyedClip = AudioClips::Register(
        "Test/Destroyed", AudioClip::FromFloat("d", 1, std::vector<float>(441, 0.1f)));

    store = std::make_unique<Scene>("EnemyTestTemplates", Scene::Kind::TemplateStore);
    auto table = std::make_shared<ZombiesConfig>();
    table->zombiesConfig = {MakeKind("Weak", 1, 1.0f, 3, 2, 3.0f),
                            MakeKind("Tough", 3, 1.2f, 10, 5, 2.0f),
                            MakeKind("Big", 4, 1.5f, 5, 1, 2.5f)};
    for (const char* name : {"Warning", "SpawnParticles", "Coin", "Destroyed", "Death"})
      effects.push_back(store->CreateObject(name));
    zombieTemplate = ZombieTemplate::Build(*store, "TestZombie", table, effects[4]);
    zombieTemplate->m_gargleClip = gargle;
    zombieTemplate->m_attackClip = bite;
  }

  void TearDown() override {
    SceneFixture::TearDown();
    store.reset();
    Time::SetTimeScale(1);
    Prefs::Close();
  }

  // Loads the level; `extra` adds objects to the scene while it is built.
  Scene& LoadLevel(ELevelType type = ELevelType::Maze, std::function<void(Scene&)> extra = {}) {
    Scene& s = Load([this, type, extra](Scene& scene) {
      GameObject* floor = scene.CreateObject("Floor");
      floor->SetTag("Floor");
      auto* box = floor->AddComponent<BoxCollider>();
      box->size = {80, 1, 80};
      box->center = {0, -0.5f, 0};
      floor->AddComponent<NavMeshSurface>()->BuildNavMesh();

      scene.CreateObject("LevelManager")->AddComponent<LevelManager>()->m_levelType = type;

      LevelHud::Create(scene);

      GameObject* heroObject = scene.CreateObject("Hero");
      heroObject->SetTag("Hero");
      Hero* h = heroObject->AddComponent<Hero>();
      auto* heroAnim = heroObject->AddComponent<Animator>();
      auto controller = std::make_shared<AnimatorController>("TestHero");
      controller->AddBool("Shoot_b");
      controller->AddBool("Reload_b");
      controller->AddBool("Death_b");
      controller->AddInt("WeaponType_int");
      controller->AddFloat("Speed_f");
      controller->AddFloat("Body_Horizontal_f");
      controller->AddState(0, "Idle");
      heroAnim->controller = controller;

      GameManager* g = scene.CreateObject("GameManager")->AddComponent<GameManager>();
      g->m_hero = h;
      g->m_zombiePrefab = zombieTemplate;
      g->m_spawnerWarningPrefab = effects[0];
      g->m_enemySpawnParticlesPrefab = effects[1];
      g->m_coinEarnedEffectPrefab = effects[2];
      g->m_destroyedParticlesPrefab = effects[3];
      GameObject* soundObject = scene.CreateObject("SoundManager");
      auto* sm = soundObject->AddComponent<SoundManager>();
      sm->m_SFXSource = soundObject->AddComponent<AudioSource>();
      sm->m_enemySpawnClip = spawnClip;
      sm->m_spawnerDestroyedClip = destroyedClip;
      if (extra) extra(scene);
    });
    // The level starts with no counted enemy and one tomb somewhere, so it is not won.
    gm()->m_numEnemies = 0;
    gm()->m_numEnemySpawners = 1;
    Frames(1);
    return s;
  }

  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  LevelManager* lm() { return SceneManager::FindObjectOfType<LevelManager>(); }
  CanvasManager* canvas() { return SceneManager::FindObjectOfType<CanvasManager>(); }
  Hero* hero() { return gm()->m_hero.get(); }
  std::vector<Zombie*> Zombies() { return SceneManager::FindObjectsOfType<Zombie>(); }

  // A zombie of `kind` raised at `position` the way tombs do (counted by the level).
  Zombie* AddZombie(Vec3 position, int kind = kWeak) {
    zombieTemplate->zombieConfigIndex = kind;
    Zombie* z = GameObject::Instantiate(zombieTemplate, position, Quat::Identity());
    gm()->m_numEnemies += 1;
    return z;
  }

  // A tomb as the maze builds it: tagged "Spawner", with a collider, an audio source and the
  // behaviour.
  Spawner* AddTomb(Vec3 position) {
    GameObject* g = SceneManager::Active()->CreateObject("Tomb");
    g->SetTag("Spawner");
    g->transform().SetPosition(position);
    g->AddComponent<BoxCollider>();
    g->AddComponent<AudioSource>();
    return g->AddComponent<Spawner>();
  }

  // Copies of the effect template `name` below `parent` (or anywhere when null).
  int Count(const char* name, const GameObject* parent = nullptr) {
    int n = 0;
    for (const auto& o : SceneManager::Active()->Objects())
      if (o && !o->IsDestroyed() && o->Name() == name &&
          (!parent || (o->transform().Parent() && o->transform().Parent()->gameObject() == parent)))
        ++n;
    return n;
  }

  static int OneShots(const Component* c) {
    const AudioSource* s = c->GetComponent<AudioSource>();
    return s ? s->Voice().OneShotCount() : 0;
  }

  std::unique_ptr<Scene> store;
  std::vector<GameObject*> effects;
  Zombie* zombieTemplate = nullptr;
  std::shared_ptr<const AudioClip> gargle, bite, spawnClip, destroyedClip;
};

}  // namespace ts::test
