// Properties every generator must hold over many grid sizes (1..12 x 1..12, square and not) and
// seeds: a perfect maze inside a closed border, the algorithm's wall-flag layout, and goals on
// exactly the dead ends reached first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "MazeTestSupport.h"

namespace ts::mazetest {
namespace {

constexpr uint64_t kSeeds[] = {1, 2, 3, 42, 777, 2024, 12345, 31337};
constexpr int kMaxSize = 12;

// Runs `check` on a freshly generated maze for every size and seed.
template <typename Check>
void ForEachMaze(Alg alg, Check check) {
  for (int rows = 1; rows <= kMaxSize; ++rows)
    for (int columns = 1; columns <= kMaxSize; ++columns)
      for (uint64_t seed : kSeeds) {
        SCOPED_TRACE(std::string(AlgName(alg)) + " " + std::to_string(rows) + "x" +
                     std::to_string(columns) + " seed " + std::to_string(seed));
        auto g = Generate(alg, rows, columns, seed);
        check(*g, seed);
        if (::testing::Test::HasFailure()) return;  // one failing maze is enough to look at
      }
}

// The cell a generation starts from: (0, 0) for the depth-first carver; for the growing-tree
// carvers the first two draws of the seed, row first, then column.
std::pair<int, int> StartCell(Alg alg, int rows, int columns, uint64_t seed) {
  if (!IsTree(alg)) return {0, 0};
  Random::InitState(seed);
  int row = Random::Range(0, rows);
  int column = Random::Range(0, columns);
  return {row, column};
}

class EveryGenerator : public ::testing::TestWithParam<Alg> {};

TEST_P(EveryGenerator, CarvesAPerfectMazeInsideAClosedBorder) {
  ForEachMaze(GetParam(), [](const BasicMazeGenerator& g, uint64_t) {
    const int rows = g.RowCount(), columns = g.ColumnCount();
    for (int r = 0; r < rows; ++r) {
      EXPECT_TRUE(g.GetMazeCell(r, 0)->WallLeft) << "row " << r;
      EXPECT_TRUE(g.GetMazeCell(r, columns - 1)->WallRight) << "row " << r;
    }
    for (int c = 0; c < columns; ++c) {
      EXPECT_TRUE(g.GetMazeCell(0, c)->WallBack) << "column " << c;
      EXPECT_TRUE(g.GetMazeCell(rows - 1, c)->WallFront) << "column " << c;
    }
    // Connected with exactly cells - 1 passages: a spanning tree, no loop.
    MazeGraph graph(g);
    EXPECT_EQ(graph.OpenEdges(), graph.Cells() - 1);
    auto dist = graph.Distances(0, 0);
    for (int i = 0; i < graph.Cells(); ++i) EXPECT_GE(dist[i], 0) << "cell " << i << " unreachable";
  });
}

TEST_P(EveryGenerator, FlagsWallsByTheAlgorithmsRule) {
  const Alg alg = GetParam();
  ForEachMaze(alg, [alg](const BasicMazeGenerator& g, uint64_t) {
    const int rows = g.RowCount(), columns = g.ColumnCount();
    MazeGraph graph(g);
    auto parent = graph.Parents(0, 0);
    // (a, b) are the facing flags of neighbours A and B on their shared edge.
    auto checkEdge = [&](int ra, int ca, bool a, int rb, int cb, bool b) {
      SCOPED_TRACE("edge (" + std::to_string(ra) + "," + std::to_string(ca) + ")-(" +
                   std::to_string(rb) + "," + std::to_string(cb) + ")");
      if (alg != Alg::PureRecursive) {
        EXPECT_EQ(a, b) << "a shared wall must be flagged on both cells";
        return;
      }
      EXPECT_FALSE(a && b) << "a wall must be flagged once";
      // The flag sits on the cell visited later. In a depth-first tree every wall closes a
      // back edge, and the later-visited end is the descendant.
      if (a != b) {
        int flagged = a ? graph.Index(ra, ca) : graph.Index(rb, cb);
        int other = a ? graph.Index(rb, cb) : graph.Index(ra, ca);
        EXPECT_TRUE(IsAncestor(parent, other, flagged)) << "wall flagged on the earlier cell";
      }
    };
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        auto m = g.GetMazeCell(r, c);
        if (c + 1 < columns)
          checkEdge(r, c, m->WallRight, r, c + 1, g.GetMazeCell(r, c + 1)->WallLeft);
        if (r + 1 < rows)
          checkEdge(r, c, m->WallFront, r + 1, c, g.GetMazeCell(r + 1, c)->WallBack);
      }
  });
}

TEST_P(EveryGenerator, MarksVisitedCellsAndGoalsOnDeadEndsReachedFirst) {
  const Alg alg = GetParam();
  ForEachMaze(alg, [alg](const BasicMazeGenerator& g, uint64_t seed) {
    const int rows = g.RowCount(), columns = g.ColumnCount();
    if (alg == Alg::RecursiveDivision) {
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
          EXPECT_FALSE(g.GetMazeCell(r, c)->IsVisited);
          EXPECT_FALSE(g.GetMazeCell(r, c)->IsGoal);
        }
      return;
    }
    // A cell is a goal exactly when it had nothing left to carve into on arrival: a leaf of the
    // carving tree rooted at the start cell. The start itself is a goal only in a 1 x 1 grid.
    auto [startRow, startColumn] = StartCell(alg, rows, columns, seed);
    MazeGraph graph(g);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        bool isStart = r == startRow && c == startColumn;
        int children = graph.Degree(r, c) - (isStart ? 0 : 1);
        EXPECT_TRUE(g.GetMazeCell(r, c)->IsVisited);
        EXPECT_EQ(g.GetMazeCell(r, c)->IsGoal, children == 0) << "cell (" << r << "," << c << ")";
      }
  });
}

TEST_P(EveryGenerator, SameSeedGivesTheSameMazeAndSeedsVary) {
  const Alg alg = GetParam();
  std::set<Snapshot> distinct;
  for (uint64_t seed : kSeeds) {
    auto a = Generate(alg, 7, 5, seed);
    auto b = Generate(alg, 7, 5, seed);
    EXPECT_EQ(Flags(*a), Flags(*b)) << "seed " << seed;
    distinct.insert(Flags(*a));
  }
  EXPECT_GT(distinct.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Algorithms, EveryGenerator,
                         ::testing::Values(Alg::PureRecursive, Alg::RecursiveTree, Alg::RandomTree,
                                           Alg::OldestTree, Alg::RecursiveDivision),
                         [](const auto& info) { return std::string(AlgName(info.param)); });

// The three policies pick from [0, max]: the newest entry, the oldest, or any with equal chance.
TEST(GrowingTreePolicy, PicksNewestOldestOrAnyEntry) {
  RecursiveTreeMazeGenerator newest(3, 3);
  OldestTreeMazeGenerator oldest(3, 3);
  RandomTreeMazeGenerator any(3, 3);
  EXPECT_EQ(newest.GetCellInRange(5), 5);
  EXPECT_EQ(oldest.GetCellInRange(5), 0);
  Random::InitState(3);
  std::array<int, 6> seen{};
  for (int i = 0; i < 600; ++i) {
    int k = any.GetCellInRange(5);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 5);
    ++seen[k];
  }
  for (int k = 0; k <= 5; ++k) EXPECT_GT(seen[k], 50) << "entry " << k;
}

// The cell-selection policy gives each growing-tree carver its character.
TEST(GrowingTreePolicy, NewestIsDepthFirstAndOldestIsBreadthFirst) {
  for (Alg alg : {Alg::RecursiveTree, Alg::OldestTree}) {
    ForEachMaze(alg, [alg](const BasicMazeGenerator& g, uint64_t seed) {
      const int rows = g.RowCount(), columns = g.ColumnCount();
      auto [sr, sc] = StartCell(alg, rows, columns, seed);
      MazeGraph graph(g);
      if (alg == Alg::OldestTree) {
        // Breadth-first over an open grid: every cell's path from the start is as short as the
        // grid allows.
        auto dist = graph.Distances(sr, sc);
        for (int r = 0; r < rows; ++r)
          for (int c = 0; c < columns; ++c)
            EXPECT_EQ(dist[graph.Index(r, c)], std::abs(r - sr) + std::abs(c - sc))
                << "cell (" << r << "," << c << ")";
        return;
      }
      // Depth-first: every wall between neighbours joins a cell and one of its ancestors.
      auto parent = graph.Parents(sr, sc);
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
          if (c + 1 < columns && g.GetMazeCell(r, c)->WallRight) {
            int a = graph.Index(r, c), b = graph.Index(r, c + 1);
            EXPECT_TRUE(IsAncestor(parent, a, b) || IsAncestor(parent, b, a));
          }
          if (r + 1 < rows && g.GetMazeCell(r, c)->WallFront) {
            int a = graph.Index(r, c), b = graph.Index(r + 1, c);
            EXPECT_TRUE(IsAncestor(parent, a, b) || IsAncestor(parent, b, a));
          }
        }
    });
  }
}

}  // namespace
}  // namespace ts::mazetest
