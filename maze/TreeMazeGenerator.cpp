/*
 * Grows the maze from a list of cells, without recursion. On each turn GetCellInRange picks an
 * entry, its four sides are sorted into possible moves and walls, and then either one random
 * neighbour is appended or the entry is erased. An entry therefore stays and can be picked again
 * until it has nowhere to go. Walls and goals are decided only on a cell's first turn, before
 * IsVisited is set.
 */
#include "maze/TreeMazeGenerator.h"

#include <algorithm>
#include <array>

#include "platform/core/Random.h"

namespace ts {

void TreeMazeGenerator::GenerateMaze() {
  std::array<Direction, 4> moves{};

  // Start row first, then start column.
  int startRow = Random::Range(0, mMazeRows);
  int startColumn = Random::Range(0, mMazeColumns);
  mCellsToVisit.push_back(CellToVisit(startRow, startColumn, Direction::Start));

  while (!mCellsToVisit.empty()) {
    // The list is not empty here, so the argument is at least 0; with a single entry the policy
    // has to return 0.
    int index = GetCellInRange(static_cast<int>(mCellsToVisit.size()) - 1);
    // at() throws std::out_of_range if the policy returns an index outside the list.
    const CellToVisit entry = mCellsToVisit.at(index);
    const int row = entry.Row;
    const int column = entry.Column;
    const Direction moveMade = entry.MoveMade;
    auto cell = GetMazeCell(row, column);
    int movesAvailable = 0;

    // A neighbour already waiting in the list counts as taken: it is walled off on both sides,
    // which keeps a cell from being queued twice.
    if (column + 1 < mMazeColumns && !GetMazeCell(row, column + 1)->IsVisited &&
        !IsCellInList(row, column + 1)) {
      moves[movesAvailable++] = Direction::Right;
    } else if (moveMade != Direction::Left && !cell->IsVisited) {
      cell->WallRight = true;
      // Flagged here for the neighbour too: if it has already had its first turn, it adds no more
      // walls of its own.
      if (column + 1 < mMazeColumns) GetMazeCell(row, column + 1)->WallLeft = true;
    }
    if (row + 1 < mMazeRows && !GetMazeCell(row + 1, column)->IsVisited &&
        !IsCellInList(row + 1, column)) {
      moves[movesAvailable++] = Direction::Front;
    } else if (moveMade != Direction::Back && !cell->IsVisited) {
      cell->WallFront = true;
      if (row + 1 < mMazeRows) GetMazeCell(row + 1, column)->WallBack = true;
    }
    if (column - 1 >= 0 && !GetMazeCell(row, column - 1)->IsVisited &&
        !IsCellInList(row, column - 1)) {
      moves[movesAvailable++] = Direction::Left;
    } else if (moveMade != Direction::Right && !cell->IsVisited) {
      cell->WallLeft = true;
      if (column - 1 >= 0) GetMazeCell(row, column - 1)->WallRight = true;
    }
    if (row - 1 >= 0 && !GetMazeCell(row - 1, column)->IsVisited &&
        !IsCellInList(row - 1, column)) {
      moves[movesAvailable++] = Direction::Back;
    } else if (moveMade != Direction::Front && !cell->IsVisited) {
      cell->WallBack = true;
      if (row - 1 >= 0) GetMazeCell(row - 1, column)->WallFront = true;
    }

    // Only a cell with no way on at its first turn is a goal; the start cell becomes one only in a
    // grid of a single cell.
    if (movesAvailable == 0 && !cell->IsVisited) cell->IsGoal = true;
    cell->IsVisited = true;

    if (movesAvailable > 0) {
      Direction move = moves[Random::Range(0, movesAvailable)];
      // Appended at the end, so the highest index is the newest entry. The current cell stays in
      // the list for its other sides.
      mCellsToVisit.push_back(CellToVisit(row + RowStep(move), column + ColumnStep(move), move));
    } else {
      // An entry leaves the list once it has nothing left to expand into.
      auto it = std::find(mCellsToVisit.begin(), mCellsToVisit.end(), entry);
      mCellsToVisit.erase(it);
    }
  }
}

// A linear search that runs up to four times per turn, so a turn costs more as the list grows.
bool TreeMazeGenerator::IsCellInList(int row, int column) const {
  return std::any_of(mCellsToVisit.begin(), mCellsToVisit.end(),
                     [&](const CellToVisit& c) { return c.Row == row && c.Column == column; });
}

}  // namespace ts
