// One whole windowed frame of a busy level as the player sees it: the level-9 maze (11 x 11
// cells) with the hero in its middle and Z zombies (the argument) around him in the follow
// camera's view, drawn at 1280 x 720 with the shadow map and the HUD, through a real window
// (skipped without a display). Counters: the frame's draw calls (all passes, and the shadow
// pass's share), triangles, and the CPU time of all the process's threads per frame (the GL
// driver's rasterizer threads included). TS_BENCH_SCREENSHOT=<dir> writes the frame before the
// measured ones there as busy-Z.png, to look at what was measured.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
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
#include "platform/render/LodGroup.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

// CPU time of every thread of the process (the GL driver's rasterizer threads included), in ms:
// the frame's whole cost, which stays comparable when other work shares the machine.
double ProcessCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

void BM_BusyLevelWindowedFrame(benchmark::State& state) {
  WindowOptions o;
  o.vsync = false;
  std::unique_ptr<Window> window = Window::Open(o);
  if (!window) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  Engine::Reset();
  // TS_BENCH_LOD=0|1|2 draws every model at that level of detail, to compare levels.
  const char* lod = std::getenv("TS_BENCH_LOD");
  LodGroup::ForceLevel(lod && *lod >= '0' && *lod <= '2' ? *lod - '0' : -1);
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
  const int zombies = static_cast<int>(state.range(0));
  for (int i = 0; i < zombies && prefab && !kinds.empty(); ++i) {
    prefab->zombieConfigIndex = kinds[static_cast<size_t>(i) % kinds.size()];
    // Rows of ten in front of the hero; past 60 the rows continue at half the spacing, so the
    // larger crowds stay in the same view.
    const float step = i < 60 ? 1.5f : 0.75f;
    const int k = i < 60 ? i : i - 60;
    const Vec3 p = at + Vec3{(static_cast<float>(k % 10) - 4.5f) * step + (i < 60 ? 0 : 0.4f), 0,
                             static_cast<float>(k / 10) * step - 1.5f + (i < 60 ? 0 : 0.35f)};
    GameObject::Instantiate(prefab, p, Quat::Euler(0, 180, 0));
  }
  for (int i = 0; i < 3; ++i) Engine::Frame(dt);
  if (const char* dir = std::getenv("TS_BENCH_SCREENSHOT")) {
    Screenshot::Request(std::string(dir) + "/busy-" + std::to_string(zombies) + ".png");
    Engine::Frame(dt);
  }

  const double cpu0 = ProcessCpuMs();
  double collect = 0, submit = 0;
  for (auto _ : state) {
    Engine::Frame(dt);
    collect += RenderStats::Last().collectCpuMs;
    submit += RenderStats::Last().submitCpuMs;
  }
  const double frames =
      static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
  state.counters["collectMs"] = collect / frames;
  state.counters["submitMs"] = submit / frames;
  state.counters["cpuMsPerFrame"] = (ProcessCpuMs() - cpu0) / frames;
  const RenderStats& stats = RenderStats::Last();
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["shadowDraws"] = stats.shadowDrawCalls;
  state.counters["triangles"] = stats.triangles;
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);

  Engine::RemoveService(window.get());
  Engine::RemoveService(&input);
  Engine::Reset();  // the scenes go while the GL context still exists
  LodGroup::ForceLevel(-1);
  window.reset();
  AudioClips::Clear();
  Prefs::Close();
}
BENCHMARK(BM_BusyLevelWindowedFrame)
    ->Arg(0)
    ->Arg(60)
    ->Arg(240)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

}  // namespace
}  // namespace ts
