// Zombies' cost: raising one (copying the template with all its model variants and setting it
// up), and one frame of the largest maze level with a full house of zombies chasing the hero.
// BM_LevelFrameNoZombies is the same level empty, the baseline of the crowded frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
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

// The level-49 maze (11 x 11, every zombie kind), started.
void LoadLevel49() {
  Engine::Reset();
  Prefs::Close();  // in-memory store: nothing on disk
  Prefs::SetInt("Level", 49);
  Scenes::RegisterAll();
  SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  Engine::Frame(kDt);
  GameManager::get()->StartLevel();
}

// `n` zombies of the level's kinds, raised at the tombs in turn as the tombs raise them.
void RaiseZombies(int n) {
  std::vector<Spawner*> tombs = SceneManager::FindObjectsOfType<Spawner>();
  const std::vector<int>& kinds = LevelManager::get()->m_zombieConfigIndexes;
  Zombie* prefab = Templates::ZombieTemplate();
  for (int i = 0; i < n && !tombs.empty(); ++i) {
    Transform& at = tombs[static_cast<size_t>(i) % tombs.size()]->transform();
    prefab->zombieConfigIndex = kinds[static_cast<size_t>(i) % kinds.size()];
    GameObject::Instantiate(prefab, at.Position(), at.Rotation());
    GameManager::get()->m_numEnemies += 1;
  }
}

void BM_ZombieRaise(benchmark::State& state) {
  LoadLevel49();
  for (auto _ : state) {
    RaiseZombies(1);
    Engine::Frame(kDt);  // its set-up
    state.PauseTiming();
    for (Zombie* z : SceneManager::FindObjectsOfType<Zombie>())
      GameObject::DestroyImmediate(z->gameObject());
    state.ResumeTiming();
  }
  Engine::Reset();
}
BENCHMARK(BM_ZombieRaise)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameNoZombies(benchmark::State& state) {
  LoadLevel49();
  // Tombs stay asleep: the level is measured without spawning.
  for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>()) s->m_health = 0;
  for (int i = 0; i < 30; ++i) Engine::Frame(kDt);
  for (auto _ : state) Engine::Frame(kDt);
  Engine::Reset();
}
BENCHMARK(BM_LevelFrameNoZombies)->Unit(benchmark::kMicrosecond);

// 59 zombies: the most a level-49 maze keeps alive (m_maxEnemies = L + 10).
void BM_LevelFrame59Zombies(benchmark::State& state) {
  LoadLevel49();
  for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>()) s->m_health = 0;
  RaiseZombies(59);
  for (int i = 0; i < 30; ++i) Engine::Frame(kDt);
  for (auto _ : state) Engine::Frame(kDt);
  state.counters["zombies"] = static_cast<double>(SceneManager::FindObjectsOfType<Zombie>().size());
  state.counters["objects"] = static_cast<double>(SceneManager::Active()->Objects().size());
  Engine::Reset();
}
BENCHMARK(BM_LevelFrame59Zombies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
