// Boss fights' cost: building the arena scene (cover, dressing, the boss with its five models,
// the navigation mesh), and one frame of a fight with the boss awake, 20 minions and 3 tombs.
#include <benchmark/benchmark.h>

#include "content/maze/MazeTemplates.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "enemies/Boss.h"
#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

constexpr double kDt = 1.0 / 60.0;

void LoadBossFight(int level) {
  Prefs::SetInt("Level", level);
  SceneManager::LoadScene(static_cast<int>(EScene::BossFight));
}

void BM_BossLevelCreate(benchmark::State& state) {
  Engine::Reset();
  Prefs::Close();  // in-memory store: nothing on disk
  Scenes::RegisterAll();
  LoadBossFight(10);  // templates and shared meshes made once, as in a game
  for (auto _ : state) LoadBossFight(10);
  Engine::Reset();
}
BENCHMARK(BM_BossLevelCreate)->Unit(benchmark::kMillisecond);

// The level-50 boss awake, 20 minions of every kind chasing the hero and 3 tombs it raised.
void BM_BossFrame(benchmark::State& state) {
  Engine::Reset();
  Prefs::Close();
  Scenes::RegisterAll();
  LoadBossFight(50);
  Engine::Frame(kDt);
  GameManager* gm = GameManager::get();
  gm->StartLevel();
  Engine::Frame(kDt);
  Boss* boss = gm->m_boss.get();
  // The fight stays as set up: the boss neither summons nor jumps, tombs raise nobody.
  boss->CancelInvoke("ToggleWalking");
  LevelManager::get()->m_maxEnemies = 0;
  const std::vector<int>& kinds = LevelManager::get()->m_zombieConfigIndexes;
  Zombie* prefab = Templates::ZombieTemplate();
  for (int i = 0; i < 20; ++i) {
    prefab->zombieConfigIndex = kinds[static_cast<size_t>(i) % kinds.size()];
    const float x = -15.0f + 1.5f * static_cast<float>(i);
    GameObject::Instantiate(prefab, Vec3{x, 0, 10.0f - static_cast<float>(i % 3) * 4},
                            Quat::Identity());
    gm->m_numEnemies += 1;
  }
  const GameObject* tomb = Templates::Find(MazeTemplates::TOMB);
  for (Vec3 p : {Vec3{-10, 0, 0}, Vec3{10, 0, 0}, Vec3{0, 0, 10}})
    GameObject::Instantiate(tomb, p, Quat::Identity());
  for (int i = 0; i < 30; ++i) Engine::Frame(kDt);
  for (auto _ : state) Engine::Frame(kDt);
  state.counters["zombies"] = static_cast<double>(SceneManager::FindObjectsOfType<Zombie>().size());
  state.counters["tombs"] = static_cast<double>(SceneManager::FindObjectsOfType<Spawner>().size());
  Engine::Reset();
}
BENCHMARK(BM_BossFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
