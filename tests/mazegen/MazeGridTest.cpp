// The grid itself: sizes, shared cell instances, bounds errors and the records' text forms.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "MazeTestSupport.h"
#include "maze/CellToVisit.h"
#include "maze/IntRect.h"
#include "platform/core/Log.h"

namespace ts::mazetest {
namespace {

// Sizes are normalised per axis: -3 x -2 becomes 3 x 2 and a 0 becomes 1, so 0 x 4 is a single row
// of four cells.
TEST(MazeGrid, SizesAreAbsoluteWithZeroAsOneAndEveryCellIsFresh) {
  struct Case {
    int rows, columns, expectRows, expectColumns;
  };
  for (Case k : {Case{3, 5, 3, 5}, Case{0, 4, 1, 4}, Case{-3, -2, 3, 2}, Case{0, 0, 1, 1}}) {
    SCOPED_TRACE(std::to_string(k.rows) + "x" + std::to_string(k.columns));
    RecursiveMazeGenerator g(k.rows, k.columns);
    // Fatal checks, because the loops below walk the reported sizes and would prove little if
    // these were wrong.
    ASSERT_EQ(g.RowCount(), k.expectRows);
    ASSERT_EQ(g.ColumnCount(), k.expectColumns);
    std::set<MazeCell*> instances;
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColumnCount(); ++c) {
        auto m = g.GetMazeCell(r, c);
        instances.insert(m.get());
        EXPECT_FALSE(m->IsVisited || m->WallRight || m->WallFront || m->WallLeft || m->WallBack ||
                     m->IsGoal);
      }
    // Addresses in the set are unique, so one cell reused at two positions would leave fewer than,
    // say, the 15 expected for 3 x 5.
    EXPECT_EQ(instances.size(), static_cast<size_t>(k.expectRows * k.expectColumns));
  }
}

TEST(MazeGrid, HandsOutAndTakesSharedCellInstances) {
  DivisionMazeGenerator g(3, 4);
  // Written through one returned pointer and read back through a second call, which fails if the
  // getter hands out copies.
  g.GetMazeCell(1, 2)->WallFront = true;
  EXPECT_TRUE(g.GetMazeCell(1, 2)->WallFront);

  auto mine = std::make_shared<MazeCell>();
  g.SetMazeCell(2, 3, mine);
  // Changed only after the cell is stored, so the grid must hold this very instance for the flag
  // to show up.
  mine->IsGoal = true;
  EXPECT_EQ(g.GetMazeCell(2, 3), mine);
  EXPECT_TRUE(g.GetMazeCell(2, 3)->IsGoal);
}

TEST(MazeGrid, GetOutOfRangeLogsRowSpaceColumnAndThrows) {
  struct Case {
    int row, column;
    const char* line;
  };
  // Rows and columns differ so that mixed-up bounds show: column 3 is out of range here, yet would
  // pass a check against the 4 rows.
  RecursiveMazeGenerator g(4, 3);
  for (Case k : {Case{-1, 0, "-1 0"}, Case{4, 0, "4 0"}, Case{0, -1, "0 -1"}, Case{0, 3, "0 3"},
                 Case{4, 3, "4 3"}}) {
    // A new capture for each case keeps the count of one line tied to a single call.
    Log::Capture log;
    EXPECT_THROW(g.GetMazeCell(k.row, k.column), std::out_of_range) << k.line;
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, k.line);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
  }
}

TEST(MazeGrid, SetRejectsOutOfRangeSilentlyAndNullCells) {
  RecursiveMazeGenerator g(2, 2);
  Log::Capture log;
  EXPECT_THROW(g.SetMazeCell(2, 0, std::make_shared<MazeCell>()), std::out_of_range);
  EXPECT_THROW(g.SetMazeCell(0, -1, std::make_shared<MazeCell>()), std::out_of_range);
  EXPECT_TRUE(log.Lines().empty());

  // Kept to show that the rejected null leaves the old cell in place.
  auto before = g.GetMazeCell(1, 1);
  EXPECT_THROW(g.SetMazeCell(1, 1, nullptr), std::invalid_argument);
  EXPECT_EQ(g.GetMazeCell(1, 1), before);
}

TEST(MazeRecords, TextFormsAndEquality) {
  EXPECT_EQ(CellToVisit(2, 7, Direction::Front).ToString(), "[MazeCell 2 7]");
  // left, right, bottom, top
  EXPECT_EQ((IntRect{.left = 1, .right = 5, .top = 9, .bottom = 3}).ToString(),
            "[IntRect 1-5 3-9]");
  // Direction takes part in equality although the text form above omits it.
  EXPECT_EQ(CellToVisit(1, 2, Direction::Left), CellToVisit(1, 2, Direction::Left));
  EXPECT_NE(CellToVisit(1, 2, Direction::Left), CellToVisit(1, 2, Direction::Right));
}

}  // namespace
}  // namespace ts::mazetest
