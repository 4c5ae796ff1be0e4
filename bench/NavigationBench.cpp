// Navigation: building the mesh of a full-size maze and planning a path across it.
#include <benchmark/benchmark.h>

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
  state.counters["triangles"] = static_cast<double>(geometry.TriangleCount());
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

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

}  // namespace
}  // namespace ts
