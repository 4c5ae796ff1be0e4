#include <gtest/gtest.h>

#include "MazeTestSupport.h"
#include "maze/MazeAscii.h"

namespace ts::mazetest {
namespace {

uint64_t SeedWithFirstDraw(int n, int value) {
  for (uint64_t seed = 1;; ++seed) {
    Random::InitState(seed);
    if (Random::Range(0, n) == value) return seed;
  }
}

// Row 0 is drawn at the bottom, column 0 at the left; goal cells show "()".
TEST(MazeAscii, DrawsRowZeroAtTheBottomWithGoals) {
  struct Case {
    const char* name;
    int rows, columns;
    uint64_t seed;
    const char* picture;
  };
  const Case cases[] = {
      {"3 rows, 1 column", 3, 1, 5,
       "+--+\n"
       "|()|\n"
       "+  +\n"
       "|  |\n"
       "+  +\n"
       "|  |\n"
       "+--+\n"},
      {"1 row, 3 columns", 1, 3, 5,
       "+--+--+--+\n"
       "|      ()|\n"
       "+--+--+--+\n"},
      // Right first: (0,0) -> (0,1) -> (1,1) -> (1,0), the wall on (1,0)'s Back side.
      {"2 x 2", 2, 2, SeedWithFirstDraw(2, 0),
       "+--+--+\n"
       "|()   |\n"
       "+--+  +\n"
       "|     |\n"
       "+--+--+\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(MazeAscii::Draw(*Generate(Alg::PureRecursive, k.rows, k.columns, k.seed)), k.picture);
  }
}

// Both-flag layouts draw the same as single-flag ones, and a wall flagged on only one side of
// an edge is still drawn.
TEST(MazeAscii, DrawsAWallFlaggedOnEitherCell) {
  DivisionMazeGenerator g(1, 2);
  g.GetMazeCell(0, 1)->WallLeft = true;
  EXPECT_EQ(MazeAscii::Draw(g), "+  +  +\n   |   \n+  +  +\n");
  // Generating adds the border; the division of the one-row strip reopens its only cell, which
  // clears the hand-set wall on both sides.
  g.GenerateMaze();
  EXPECT_EQ(MazeAscii::Draw(g), "+--+--+\n|     |\n+--+--+\n");
}

}  // namespace
}  // namespace ts::mazetest
