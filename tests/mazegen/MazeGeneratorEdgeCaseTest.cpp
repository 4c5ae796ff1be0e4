// Small grids whose result is known exactly, repeated generation, and the division builder's
// choice of axis for square rectangles.
#include <gtest/gtest.h>

#include <functional>

#include "MazeTestSupport.h"

namespace ts::mazetest {
namespace {

struct Walls {
  bool right, front, left, back;
};

void ExpectWalls(const BasicMazeGenerator& g, int r, int c, Walls w) {
  SCOPED_TRACE("cell (" + std::to_string(r) + "," + std::to_string(c) + ")");
  auto m = g.GetMazeCell(r, c);
  EXPECT_EQ(m->WallRight, w.right);
  EXPECT_EQ(m->WallFront, w.front);
  EXPECT_EQ(m->WallLeft, w.left);
  EXPECT_EQ(m->WallBack, w.back);
}

// First seed from 1 upwards whose first draw of Random::Range(0, n) is `value`.
uint64_t SeedWithFirstDraw(int n, int value) {
  for (uint64_t seed = 1;; ++seed) {
    Random::InitState(seed);
    if (Random::Range(0, n) == value) return seed;
  }
}

TEST(DepthFirstCarver, SingleCellHasFourWallsAndIsAGoal) {
  auto g = Generate(Alg::PureRecursive, 1, 1, 7);
  ExpectWalls(*g, 0, 0, {true, true, true, true});
  EXPECT_TRUE(g->GetMazeCell(0, 0)->IsVisited);
  EXPECT_TRUE(g->GetMazeCell(0, 0)->IsGoal);
}

TEST(DepthFirstCarver, ThreeRowsOneColumnIsAStraightCorridor) {
  auto g = Generate(Alg::PureRecursive, 3, 1, 7);
  ExpectWalls(*g, 0, 0, {true, false, true, true});
  ExpectWalls(*g, 1, 0, {true, false, true, false});
  ExpectWalls(*g, 2, 0, {true, true, true, false});
  EXPECT_FALSE(g->GetMazeCell(0, 0)->IsGoal);
  EXPECT_FALSE(g->GetMazeCell(1, 0)->IsGoal);
  EXPECT_TRUE(g->GetMazeCell(2, 0)->IsGoal);
}

// In a 2 x 2 grid the only choice is the first: Right or Front out of (0, 0), in that buffer
// order. The path then runs round the square and every later draw has a single option.
TEST(DepthFirstCarver, TwoByTwoFollowsTheFirstDrawAndDrawsOncePerStep) {
  for (int first : {0, 1}) {
    SCOPED_TRACE(first == 0 ? "Right first" : "Front first");
    const uint64_t seed = SeedWithFirstDraw(2, first);
    auto g = Generate(Alg::PureRecursive, 2, 2, seed);
    if (first == 0) {  // (0,0) -> (0,1) -> (1,1) -> (1,0); (1,0) walls off (0,0) below it
      ExpectWalls(*g, 0, 0, {false, false, true, true});
      ExpectWalls(*g, 0, 1, {true, false, false, true});
      ExpectWalls(*g, 1, 1, {true, true, false, false});
      ExpectWalls(*g, 1, 0, {false, true, true, true});
      EXPECT_TRUE(g->GetMazeCell(1, 0)->IsGoal);
      EXPECT_FALSE(g->GetMazeCell(0, 1)->IsGoal);
    } else {  // (0,0) -> (1,0) -> (1,1) -> (0,1); (0,1) walls off (0,0) beside it
      ExpectWalls(*g, 0, 0, {false, false, true, true});
      ExpectWalls(*g, 1, 0, {false, true, true, false});
      ExpectWalls(*g, 1, 1, {true, true, false, false});
      ExpectWalls(*g, 0, 1, {true, false, true, true});
      EXPECT_TRUE(g->GetMazeCell(0, 1)->IsGoal);
      EXPECT_FALSE(g->GetMazeCell(1, 0)->IsGoal);
    }
    // Three steps, three draws: even a single-option step draws.
    const uint32_t next = Random::NextU32();
    Random::InitState(seed);
    for (int i = 0; i < 3; ++i) Random::Range(0, i == 0 ? 2 : 1);
    EXPECT_EQ(next, Random::NextU32());
  }
}

// A finished depth-first or growing-tree grid is fully visited, so generating again changes no
// flag. The growing-tree carvers still draw their start cell, the random policy one index too.
TEST(RepeatedGeneration, CarversChangeNoFlagButStillDrawTheirStart) {
  struct Case {
    Alg alg;
    std::function<void(int rows, int columns)> expectedDraws;
  };
  const Case cases[] = {
      {Alg::PureRecursive, [](int, int) {}},
      {Alg::RecursiveTree, [](int r, int c) { Random::Range(0, r), Random::Range(0, c); }},
      {Alg::OldestTree, [](int r, int c) { Random::Range(0, r), Random::Range(0, c); }},
      {Alg::RandomTree,
       [](int r, int c) { Random::Range(0, r), Random::Range(0, c), Random::Range(0, 1); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(AlgName(k.alg));
    auto g = Generate(k.alg, 6, 5, 99);
    const Snapshot before = Flags(*g);
    Random::InitState(500);
    g->GenerateMaze();
    const uint32_t next = Random::NextU32();
    EXPECT_EQ(Flags(*g), before);
    Random::InitState(500);
    k.expectedDraws(6, 5);
    EXPECT_EQ(next, Random::NextU32()) << "unexpected number of draws";
  }
}

// One wall flag per edge, keyed by cell and side, for set comparisons.
std::vector<bool> WallFlags(const BasicMazeGenerator& g) {
  std::vector<bool> out;
  for (const auto& cell : Flags(g))
    for (int i = 1; i <= 4; ++i) out.push_back(cell[i]);
  return out;
}

// A second pass of divisions lands on top of the first: every wall of the new pass stands,
// every other wall comes from the old pass, and gaps of the new pass can open old walls.
TEST(RepeatedGeneration, DivisionLaysAFreshPassOverTheOldWalls) {
  bool someOldWallOpened = false;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto twice = Generate(Alg::RecursiveDivision, 8, 6, seed);
    const auto firstPass = WallFlags(*twice);
    Random::InitState(seed + 1000);
    twice->GenerateMaze();
    const auto secondPassAlone = WallFlags(*Generate(Alg::RecursiveDivision, 8, 6, seed + 1000));
    const auto result = WallFlags(*twice);
    for (size_t i = 0; i < result.size(); ++i) {
      if (secondPassAlone[i]) {
        EXPECT_TRUE(result[i]) << "flag " << i;
      }
      if (result[i]) {
        EXPECT_TRUE(firstPass[i] || secondPassAlone[i]) << "flag " << i;
      }
      if (firstPass[i] && !secondPassAlone[i] && !result[i]) someOldWallOpened = true;
    }
  }
  EXPECT_TRUE(someOldWallOpened);
}

// A 2 x 2 grid is one square rectangle, so the first draw picks the axis: 43..99 divides
// vertically, 0..42 horizontally. The halves are strips one cell wide whose dividing line is
// reopened at once, so exactly one interior wall is left, on the chosen axis.
TEST(DivisionBuilder, SquareRectangleSplitsVerticallyFrom43) {
  struct Case {
    int draw;
    bool vertical;
  };
  for (Case k : {Case{43, true}, Case{99, true}, Case{42, false}, Case{0, false}}) {
    SCOPED_TRACE("draw " + std::to_string(k.draw));
    auto g = Generate(Alg::RecursiveDivision, 2, 2, SeedWithFirstDraw(100, k.draw));
    int verticalWalls = 0, horizontalWalls = 0;
    for (int r = 0; r < 2; ++r) verticalWalls += g->GetMazeCell(r, 0)->WallRight;
    for (int c = 0; c < 2; ++c) horizontalWalls += g->GetMazeCell(0, c)->WallFront;
    EXPECT_EQ(verticalWalls, k.vertical ? 1 : 0);
    EXPECT_EQ(horizontalWalls, k.vertical ? 0 : 1);
  }
}

// Rectangles are divided in the order they were queued. A 3 x 2 grid is first cut between
// rows r and r + 1 (r drawn from [0, 2)), leaving a 2 x 2 square and a 1 x 2 strip, bottom half
// queued first. The strip costs two draws (its column and its gap); the square then draws its
// axis. Knowing which comes first, the square's axis can be read off the seed.
TEST(DivisionBuilder, DividesQueuedRectanglesInOrder) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random::InitState(seed);
    const int cut = Random::Range(0, 2);
    Random::Range(0, 2);  // gap column of the first line
    if (cut == 0) {       // the bottom strip is queued, and so divided, before the top square
      Random::Range(0, 1);
      Random::Range(0, 1);
    }
    const bool vertical = Random::Range(0, 100) >= 43;
    const int low = cut == 0 ? 1 : 0;  // the square's rows are low and low + 1

    auto g = Generate(Alg::RecursiveDivision, 3, 2, seed);
    int verticalWalls = 0;
    for (int r = low; r <= low + 1; ++r) verticalWalls += g->GetMazeCell(r, 0)->WallRight;
    int horizontalWalls = 0;
    for (int c = 0; c < 2; ++c) horizontalWalls += g->GetMazeCell(low, c)->WallFront;
    EXPECT_EQ(verticalWalls, vertical ? 1 : 0);
    EXPECT_EQ(horizontalWalls, vertical ? 0 : 1);
  }
}

}  // namespace
}  // namespace ts::mazetest
