// Maze levels: creating the maze scene at a level (maze build, dressing, navigation-mesh
// rebuild, tomb count, world materials and the rest of the scene), the maze object's share of
// it, and a corner-to-corner path over the built level-9 maze.
#include <benchmark/benchmark.h>

#include "content/maze/MazeObject.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "game/EScene.h"
#include "game/PrefKeys.h"
#include "maze/MazeSize.h"
#include "maze/MazeSpawner.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/detail/EngineAccess.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/store/Prefs.h"

namespace ts {
namespace {

constexpr int kBenchScene = 91;

void Setup() {
  Engine::Reset();
  Prefs::Close();  // in-memory store: nothing on disk
  AudioDevice::Set(nullptr);
  Templates::Store();
}

// The whole maze scene at level `range(0)`, as a level load makes it. Budget: 8 ms at level 9.
void BM_MazeLevelCreate(benchmark::State& state) {
  Setup();
  Scenes::RegisterAll();
  Prefs::SetInt(PrefKeys::LEVEL, static_cast<int>(state.range(0)));
  int seed = 0;
  for (auto _ : state) {
    Random::InitState(static_cast<uint64_t>(++seed));
    SceneManager::LoadScene(static_cast<int>(EScene::Maze));
    state.PauseTiming();
    detail::EngineAccess::UnloadAllScenes();
    state.ResumeTiming();
  }
  Engine::Reset();
}
BENCHMARK(BM_MazeLevelCreate)->Arg(1)->Arg(5)->Arg(9)->Unit(benchmark::kMillisecond);

// Only the maze object: SpawnMaze and the navigation-mesh rebuild at level `range(0)`.
void BM_MazeBuild(benchmark::State& state) {
  Setup();
  SceneManager::Register(kBenchScene, "MazeBench", [](Scene& s) { MazeObject::Create(s); });
  const MazeSize size = MazeSize::ForLevel(static_cast<int>(state.range(0)));
  int seed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::LoadScene(kBenchScene);
    MazeSpawner* m = SceneManager::Active()->FindObjectOfType<MazeSpawner>();
    m->Rows = size.rows;
    m->Columns = size.columns;
    m->m_numWallsToDelete = size.wallsToDelete;
    m->FullRandom = false;
    m->RandomSeed = ++seed;
    state.ResumeTiming();
    m->SpawnMaze();
    m->GetComponent<NavMeshSurface>()->BuildNavMesh();
  }
  Engine::Reset();
}
BENCHMARK(BM_MazeBuild)->Arg(9)->Unit(benchmark::kMillisecond);

// A path from corner to corner of the built level-9 maze. Budget: 50 us.
void BM_PathQuery_Level9(benchmark::State& state) {
  Setup();
  SceneManager::Register(kBenchScene, "MazeBench", [](Scene& s) { MazeObject::Create(s); });
  SceneManager::LoadScene(kBenchScene);
  MazeSpawner* m = SceneManager::Active()->FindObjectOfType<MazeSpawner>();
  const MazeSize size = MazeSize::ForLevel(9);
  m->Rows = size.rows;
  m->Columns = size.columns;
  m->m_numWallsToDelete = size.wallsToDelete;
  m->FullRandom = false;
  m->RandomSeed = 9;
  m->SpawnMaze();
  m->GetComponent<NavMeshSurface>()->BuildNavMesh();
  std::shared_ptr<NavMesh> mesh = m->GetComponent<NavMeshSurface>()->Mesh();
  const Vec3 from = m->CellCenter(0, 0), to = m->CellCenter(size.rows - 1, size.columns - 1);
  NavMeshPath path;
  for (auto _ : state) {
    mesh->FindPath(from, to, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.status == NavMeshPathStatus::Complete;
  state.counters["polygons"] = mesh->PolygonCount();
  Engine::Reset();
}
BENCHMARK(BM_PathQuery_Level9)->Name("BM_PathQuery/Level9")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
