// A busy frame of the largest maze, headless: logic, physics and navigation together. Level 49
// (11 x 11), five tombs standing, state.range(0) zombies spread over the maze and chasing the
// hero, and the hero firing the minigun at a tomb in sight, so bullets are always in flight.
// Zombies and the hero's target are made unkillable, and the hero cannot be bitten, so the
// crowd stays the same however long the benchmark runs. Budget: 1 ms with 60 zombies, and at
// most 4 times that with 240.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "combat/Bullet.h"
#include "combat/Hero.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/LevelStats.h"
#include "game/PrefKeys.h"
#include "game/WeaponCatalogue.h"
#include "maze/MazeSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kLevel = 49;
constexpr int kTombs = 5;
constexpr int kMinigun = 5;  // index in the weapon table
constexpr float kUnkillable = 1e9f;

// True when the hero's sight line toward the tomb meets it, as the hero tests before aiming.
bool HeroSees(const Hero& hero, const GameObject& tomb) {
  const Vec3 from = hero.transform().Position();
  const Vec3 aim = tomb.transform().Position() + Vec3::Up() * Hero::AIM_HEIGHT;
  RaycastHit hit;
  return Physics::Raycast(from, aim - from, hit, Hero::RAY_LENGTH,
                          ~Layers::GetMask({"Hero", "EnemyTap"})) &&
         hit.gameObject == &tomb;
}

// Puts the hero on the ground as far down a corridor from a tomb as it can still see it (so
// the bullets have a way to fly), and makes that tomb its target.
bool AimAtATomb(Hero& hero, const std::vector<Spawner*>& tombs) {
  NavMeshAgent* agent = hero.navMeshAgent.get();
  const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (float reach : {12.0f, 10.0f, 8.0f, 6.0f, 4.0f}) {
    for (Spawner* tomb : tombs) {
      for (Vec3 d : directions) {
        NavMeshHit ground;
        const Vec3 probe = tomb->transform().Position() + d * reach;
        if (!Navigation::SamplePosition(probe, ground, 1.0f) || !agent->Warp(ground.position))
          continue;
        if (!HeroSees(hero, *tomb->gameObject())) continue;
        tomb->m_health = kUnkillable;
        hero.targetedEnemy = tomb->gameObject();
        return true;
      }
    }
  }
  return false;
}

// The level-49 maze, started, with the minigun, five tombs and `zombies` zombies spread over
// its cells. False (with the reason) when the scene cannot be set up.
bool SetUpBusyLevel(int zombies, std::string& why) {
  Engine::Reset();
  Prefs::Close();  // in-memory store: nothing on disk
  Random::InitState(7);
  Prefs::SetInt(PrefKeys::LEVEL, kLevel);
  Prefs::SetInt(PrefKeys::SELECTED_WEAPON, kMinigun);
  Scenes::RegisterAll();
  SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  Engine::Frame(kDt);
  GameManager* gm = GameManager::get();
  Hero* hero = gm->m_hero.get();
  GameObject* mazeObject = gm->m_maze.get();
  const MazeSpawner* maze = mazeObject ? mazeObject->GetComponent<MazeSpawner>() : nullptr;
  if (!hero || !maze) {
    why = "no hero or maze in the level scene";
    return false;
  }
  gm->StartLevel();
  hero->SetInvulnerable();

  std::vector<Spawner*> tombs = SceneManager::FindObjectsOfType<Spawner>();
  if (static_cast<int>(tombs.size()) < kTombs) {
    why = "the level-49 maze has fewer than five tombs";
    return false;
  }
  for (size_t i = kTombs; i < tombs.size(); ++i) tombs[i]->gameObject()->SetActive(false);
  tombs.resize(kTombs);
  if (!AimAtATomb(*hero, tombs)) {
    why = "no tomb in sight from the ground in front of it";
    return false;
  }

  // Zombies on the cells in a scattered order, the level's kinds in turn.
  std::vector<Vec3> cells;
  for (int r = 0; r < maze->Rows; ++r)
    for (int c = 0; c < maze->Columns; ++c) cells.push_back(maze->CellCenter(r, c));
  const std::vector<int>& kinds = LevelManager::get()->m_zombieConfigIndexes;
  Zombie* prefab = Templates::ZombieTemplate();
  for (int i = 0; i < zombies; ++i) {
    const Vec3 at = cells[static_cast<size_t>(i * 37) % cells.size()] +
                    Vec3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f)};
    prefab->zombieConfigIndex = kinds[static_cast<size_t>(i) % kinds.size()];
    GameObject::Instantiate(prefab, at, Quat::Identity());
    gm->m_numEnemies += 1;
  }
  Engine::Frame(kDt);  // the zombies' set-up gives them their kind's health
  for (Zombie* z : SceneManager::FindObjectsOfType<Zombie>()) z->m_health = kUnkillable;

  return true;
}

void BM_BusyFrame(benchmark::State& state) {
  const int zombies = static_cast<int>(state.range(0));
  std::string why;
  if (!SetUpBusyLevel(zombies, why)) {
    state.SkipWithError(why.c_str());
    Engine::Reset();
    return;
  }
  // Two seconds: the crowd gets moving and the pool holds the bullets a volley keeps in flight.
  for (int i = 0; i < 120; ++i) Engine::Frame(kDt);
  const int shotsBefore = LevelStats::Current().shots;
  for (auto _ : state) Engine::Frame(kDt);
  const double seconds = static_cast<double>(state.iterations()) * kDt;

  const int flying = static_cast<int>(SceneManager::FindObjectsOfType<Bullet>().size());
  state.counters["zombies"] = static_cast<double>(SceneManager::FindObjectsOfType<Zombie>().size());
  state.counters["bulletsInFlight"] = flying;
  state.counters["shotsPerSecond"] = (LevelStats::Current().shots - shotsBefore) / seconds;
  state.counters["bulletObjects"] = LevelStats::Current().bulletObjects;
  if (Navigation* navigation = Navigation::Current())
    state.counters["outOfSight"] = navigation->Crowd().SlowAgentCount();
  Engine::Reset();
}
// A fixed run of ten seconds of play, so both crowds are measured over the same stretch of the
// chase (the adaptive count would time the smaller crowd much later, packed around the hero).
// The pair is compared as a ratio, so each is run five times, interleaved with the other, and
// reported by its median: one slow spell of the machine then moves neither figure.
BENCHMARK(BM_BusyFrame)
    ->Arg(60)
    ->Arg(240)
    ->Iterations(600)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
