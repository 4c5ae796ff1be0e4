// One whole windowed frame of a busy level as the player sees it: the level-9 maze (11 x 11
// cells) with the hero in its middle and 60 zombies around him in the follow camera's view,
// drawn at 1280 x 720 with the shadow map, through a real window (skipped without a display).
// Counters: the frame's draw calls and triangles.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "combat/Hero.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "enemies/Zombie.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/InputService.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

void BM_BusyLevelWindowedFrame(benchmark::State& state) {
  WindowOptions o;
  o.vsync = false;
  std::unique_ptr<Window> window = Window::Open(o);
  if (!window) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  Engine::Reset();
  Random::InitState(9);
  Prefs::Close();
  for (const char* path : SoundNames::ALL)
    AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
  InputService input;
  Engine::AddService(&input);
  Engine::AddService(window.get());
  Scenes::RegisterAll();
  Prefs::SetInt("Level", 9);
  SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  const double dt = 1.0 / 60.0;
  Engine::Frame(dt);
  auto* gm = SceneManager::FindObjectOfType<GameManager>();
  Hero* hero = gm->m_hero.get();
  hero->navMeshAgent->Warp({30, 0, 30});
  Engine::Frame(dt);
  Zombie* prefab = gm->m_zombiePrefab.get();
  const std::vector<int> kinds =
      SceneManager::FindObjectOfType<LevelManager>()->m_zombieConfigIndexes;
  const Vec3 at = hero->transform().Position();
  for (int i = 0; i < 60 && prefab && !kinds.empty(); ++i) {
    prefab->zombieConfigIndex = kinds[static_cast<size_t>(i) % kinds.size()];
    const Vec3 p = at + Vec3{(static_cast<float>(i % 10) - 4.5f) * 1.5f, 0,
                             static_cast<float>(i / 10) * 1.5f - 1.5f};
    GameObject::Instantiate(prefab, p, Quat::Euler(0, 180, 0));
  }
  for (int i = 0; i < 3; ++i) Engine::Frame(dt);

  for (auto _ : state) Engine::Frame(dt);
  const RenderStats& stats = RenderStats::Last();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

  Engine::RemoveService(window.get());
  Engine::RemoveService(&input);
  Engine::Reset();  // the scenes go while the GL context still exists
  window.reset();
  AudioClips::Clear();
  Prefs::Close();
}
BENCHMARK(BM_BusyLevelWindowedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace
}  // namespace ts
