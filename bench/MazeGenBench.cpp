// Generating one 11 x 11 maze (the largest a level builds) with each algorithm, including the
// grid's construction. For information; there is no budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "maze/DivisionMazeGenerator.h"
#include "maze/OldestTreeMazeGenerator.h"
#include "maze/RandomTreeMazeGenerator.h"
#include "maze/RecursiveMazeGenerator.h"
#include "maze/RecursiveTreeMazeGenerator.h"
#include "platform/core/Random.h"

namespace {

// Each generator type must be constructible from two ints and offer GenerateMaze and GetMazeCell;
// reseeding and the generator's destruction are timed too.
template <typename Generator>
void BM_GenerateMaze(benchmark::State& state) {
  // Restarts at 1 whenever the benchmark function is entered, so each algorithm goes through the
  // same seeds 1, 2, 3 and on, one per iteration.
  uint64_t seed = 1;
  for (auto _ : state) {
    ts::Random::InitState(seed++);
    Generator generator(11, 11);
    generator.GenerateMaze();
    // Reading a wall of the far corner cell, index 10 of 11 both ways, keeps the result observable
    // to the optimiser.
    benchmark::DoNotOptimize(generator.GetMazeCell(10, 10)->WallFront);
  }
}

// Name replaces the default name built from the template argument, so a filter on BM_GenerateMaze/
// selects every algorithm.
BENCHMARK_TEMPLATE(BM_GenerateMaze, ts::RecursiveMazeGenerator)
    ->Name("BM_GenerateMaze/PureRecursive");
BENCHMARK_TEMPLATE(BM_GenerateMaze, ts::RecursiveTreeMazeGenerator)
    ->Name("BM_GenerateMaze/RecursiveTree");
BENCHMARK_TEMPLATE(BM_GenerateMaze, ts::RandomTreeMazeGenerator)
    ->Name("BM_GenerateMaze/RandomTree");
BENCHMARK_TEMPLATE(BM_GenerateMaze, ts::OldestTreeMazeGenerator)
    ->Name("BM_GenerateMaze/OldestTree");
BENCHMARK_TEMPLATE(BM_GenerateMaze, ts::DivisionMazeGenerator)
    ->Name("BM_GenerateMaze/RecursiveDivision");

}  // namespace
