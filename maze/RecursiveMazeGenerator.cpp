/*
 * Carves the maze by stepping into random unvisited neighbours and uses the call stack to find the
 * way back. GenerateMaze enters the corner cell, and each VisitCell call stays with its cell until
 * no neighbour is left to enter. The calls share only the grid, whose IsVisited flags must start
 * out false, because a visited cell gets no walls.
 */
#include "maze/RecursiveMazeGenerator.h"

#include <array>

#include "platform/core/Random.h"

namespace ts {

void RecursiveMazeGenerator::GenerateMaze() {
  VisitCell(0, 0, Direction::Start);
}

void RecursiveMazeGenerator::VisitCell(int row, int column, Direction moveMade) {
  std::array<Direction, 4> moves{};
  int movesAvailable = 0;
  // Scans all four sides again after each return, since the deeper calls may have visited
  // neighbours that were free before.
  do {
    movesAvailable = 0;
    auto cell = GetMazeCell(row, column);

    // Walls go only on this cell's own sides and only on its first pass; the side it was
    // entered through stays open.
    if (column + 1 < mMazeColumns && !GetMazeCell(row, column + 1)->IsVisited) {
      moves[movesAvailable++] = Direction::Right;
    } else if (moveMade != Direction::Left && !cell->IsVisited) {
      cell->WallRight = true;
    }
    if (row + 1 < mMazeRows && !GetMazeCell(row + 1, column)->IsVisited) {
      moves[movesAvailable++] = Direction::Front;
    } else if (moveMade != Direction::Back && !cell->IsVisited) {
      cell->WallFront = true;
    }
    if (column - 1 >= 0 && !GetMazeCell(row, column - 1)->IsVisited) {
      moves[movesAvailable++] = Direction::Left;
    } else if (moveMade != Direction::Right && !cell->IsVisited) {
      cell->WallLeft = true;
    }
    if (row - 1 >= 0 && !GetMazeCell(row - 1, column)->IsVisited) {
      moves[movesAvailable++] = Direction::Back;
    } else if (moveMade != Direction::Front && !cell->IsVisited) {
      cell->WallBack = true;
    }

    // Tested before IsVisited is set, so a cell that runs out of moves only after backtracking is
    // not a goal.
    if (movesAvailable == 0 && !cell->IsVisited) cell->IsGoal = true;
    // From here on this cell adds no walls; a neighbour reached later by another route flags the
    // shared wall itself.
    cell->IsVisited = true;

    if (movesAvailable > 0) {
      Direction move = moves[Random::Range(0, movesAvailable)];
      VisitCell(row + RowStep(move), column + ColumnStep(move), move);
    }
  } while (movesAvailable > 0);
}

}  // namespace ts
