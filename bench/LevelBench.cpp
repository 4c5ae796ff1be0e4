// A level scene's own cost: one frame of a level with its managers, hero, camera and pool but
// nothing spawned.
#include <benchmark/benchmark.h>

#include "content/scenes/Scenes.h"
#include "game/EScene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

void BM_EmptyLevelFrame(benchmark::State& state) {
  Engine::Reset();
  Prefs::Close();  // in-memory store: nothing on disk
  Scenes::RegisterAll();
  SceneManager::LoadScene(static_cast<int>(EScene::Tutorial));
  for (int i = 0; i < 10; ++i) Engine::Frame(1.0 / 60.0);
  for (auto _ : state) Engine::Frame(1.0 / 60.0);
  Engine::Reset();
}
BENCHMARK(BM_EmptyLevelFrame);

}  // namespace
}  // namespace ts
