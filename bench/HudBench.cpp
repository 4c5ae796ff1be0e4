// The HUD's cost in a level frame: a level-9 maze (tombs asleep, nothing spawned) with the full
// HUD shown, its two refresh timers running, and a gold gain, a damage splash and the
// multiplier's punch in flight; headless. The same frame with the HUD switched off is measured
// beside it, so the HUD's share can be read off in one run.
#include <benchmark/benchmark.h>

#include "combat/Hero.h"
#include "content/scenes/Scenes.h"
#include "enemies/Spawner.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

constexpr double kDt = 1.0 / 60.0;

CanvasManager* LoadLevelNineWithHud() {
  Engine::Reset();
  Prefs::Close();
  Prefs::SetInt("Level", 9);
  Prefs::SetInt("Grenades", 2);
  Prefs::SetInt("Drugs", 2);
  Prefs::SetInt("Medkits", 2);
  Scenes::RegisterAll();
  SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>()) s->m_health = 0;
  for (int i = 0; i < 10; ++i) Engine::Frame(kDt);
  return SceneManager::FindObjectOfType<CanvasManager>();
}

void BM_HudFrame(benchmark::State& state) {
  CanvasManager* cm = LoadLevelNineWithHud();
  const bool hud = state.range(0) != 0;
  if (!hud) cm->gameObject()->SetActive(false);
  int frame = 0;
  for (auto _ : state) {
    // Every second: a gold gain, a hit's splash and a multiplier step, so their punches,
    // fade and countdown are always running.
    if (hud && frame++ % 60 == 0) {
      cm->GainGold(12);
      cm->SplashDamage();
      cm->ShowMultiplier("3x", 2, 2);
      cm->FillPowerupsWaitBars();
    }
    Engine::Frame(kDt);
  }
  state.counters["objects"] = static_cast<double>(SceneManager::Active()->Objects().size());
  Engine::Reset();
}
BENCHMARK(BM_HudFrame)->Arg(1)->Arg(0)->ArgName("hud")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
