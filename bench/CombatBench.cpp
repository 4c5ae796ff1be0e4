// Firing's cost in the level-49 maze: a bullet taken from the pool and given back, against a
// bullet copied fresh from its template and destroyed (what the pool saves), and one frame of
// the level while the minigun fires every frame, against the same level with the gun silent.
#include <benchmark/benchmark.h>

#include "combat/Hero.h"
#include "combat/PoolManager.h"
#include "content/combat/CombatTemplates.h"
#include "content/scenes/Scenes.h"
#include "enemies/Spawner.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

constexpr double kDt = 1.0 / 60.0;

// The level-49 maze with its tombs asleep, so only firing changes between runs.
Hero* LoadLevel49() {
  Engine::Reset();
  Prefs::Close();
  Prefs::SetInt("Level", 49);
  Scenes::RegisterAll();
  SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  Engine::Frame(kDt);
  for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>()) s->m_health = 0;
  return GameManager::get()->m_hero.get();
}

// A frame (not timed) every 32 bullets, as in play, so finished timers are cleared away.
void BetweenFrames(benchmark::State& state, int n) {
  if (n % 32 != 0) return;
  state.PauseTiming();
  Engine::Frame(kDt);
  state.ResumeTiming();
}

void BM_BulletFromPool(benchmark::State& state) {
  Hero* hero = LoadLevel49();
  int n = 0;
  for (auto _ : state) {
    GameObject* b = hero->SpawnBullet({0, 0, 1}, false);
    PoolManager::get()->Give(b, PooledType::EBullet);
    BetweenFrames(state, ++n);
  }
  Engine::Reset();
}
BENCHMARK(BM_BulletFromPool)->Unit(benchmark::kMicrosecond);

void BM_BulletFreshCopy(benchmark::State& state) {
  LoadLevel49();
  GameObject* prefab = CombatTemplates::Bullet();
  int n = 0;
  for (auto _ : state) {
    GameObject* b = GameObject::Instantiate(prefab, {0, 1, 0}, Quat::Identity());
    b->SetActive(true);
    GameObject::DestroyImmediate(b);
    BetweenFrames(state, ++n);
  }
  Engine::Reset();
}
BENCHMARK(BM_BulletFreshCopy)->Unit(benchmark::kMicrosecond);

// One frame of the level; with state.range(0) the minigun fires once every frame.
void BM_LevelFrameFiring(benchmark::State& state) {
  Hero* hero = LoadLevel49();
  GameManager* gm = GameManager::get();
  hero->SetActiveWeapon(gm->m_weapons[5]);
  const bool firing = state.range(0) != 0;
  // Five seconds of fire first: the pool holds as many bullets as ever fly at once.
  for (int i = 0; i < 300; ++i) {
    if (firing) hero->Shoot();
    Engine::Frame(kDt);
  }
  for (auto _ : state) {
    if (firing) {
      gm->m_ammo = gm->m_maxAmmo;
      hero->Shoot();
    }
    Engine::Frame(kDt);
  }
  state.counters["pooled"] =
      static_cast<double>(PoolManager::get()->m_pools.front().container->transform().ChildCount());
  Engine::Reset();
}
BENCHMARK(BM_LevelFrameFiring)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
