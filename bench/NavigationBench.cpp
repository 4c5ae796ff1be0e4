// Navigation: building the mesh of a full-size maze and planning a path across it.
#include <benchmark/benchmark.h>

#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"
#include "tests/navigation/GridMaze.h"

namespace ts {
namespace {

// The largest maze level: 11 x 11 cells of 6 units, walls 0.5 thick and 3 high.
test::GridMaze LargestMaze() {
  return test::GridMaze::Perfect(11, 11, 9);
}

void BM_NavMeshBuild(benchmark::State& state) {
  const NavMeshGeometry geometry = LargestMaze().Geometry();
  const NavMeshBuildSettings settings;
  int polys = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(geometry, settings);
    polys = mesh->PolygonCount();
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polys;
  state.counters["boxes"] = static_cast<double>(geometry.Boxes().size());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

// The same maze given as triangles (what mesh colliders give): the voxeliser's share grows.
void BM_NavMeshBuildTriangles(benchmark::State& state) {
  const NavMeshGeometry geometry = LargestMaze().TriangleGeometry();
  const NavMeshBuildSettings settings;
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(geometry, settings));
  state.counters["triangles"] = static_cast<double>(geometry.TriangleCount());
}
BENCHMARK(BM_NavMeshBuildTriangles)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
  const test::GridMaze maze = LargestMaze();
  auto mesh = NavMesh::Build(maze.Geometry(), NavMeshBuildSettings{});
  const Vec3 from = maze.CellCenter(0, 0), to = maze.CellCenter(maze.rows - 1, maze.cols - 1);
  NavMeshPath path;
  for (auto _ : state) {
    mesh->FindPath(from, to, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["length"] = path.Length();
  state.counters["complete"] = path.status == NavMeshPathStatus::Complete;
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// One 60 Hz update of a crowd of 60 agents (the most zombies a level-50 maze holds) chasing a
// point across the maze.
void BM_CrowdUpdate60(benchmark::State& state) {
  const test::GridMaze maze = LargestMaze();
  NavCrowd crowd(NavMesh::Build(maze.Geometry(), NavMeshBuildSettings{}));
  std::vector<int> ids;
  for (int i = 0; i < 60; ++i) {
    const int id = crowd.AddAgent(maze.CellCenter(i % 11, (i * 7) % 11), NavAgentParams{});
    crowd.SetDestination(id, maze.CellCenter(5, 5));
    ids.push_back(id);
  }
  int frame = 0;
  for (auto _ : state) {
    crowd.Update(1.0f / 60.0f);
    // Every few seconds everyone is sent on again, as zombies re-aim at the hero.
    if (++frame % 180 == 0)
      for (int id : ids) crowd.SetDestination(id, maze.CellCenter(frame % 11, (frame / 11) % 11));
  }
}
BENCHMARK(BM_CrowdUpdate60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ts
