#include "maze/MazeAscii.h"

#include "maze/BasicMazeGenerator.h"

namespace ts {

namespace {

// Wall on the Back side of (row, column), also looking at the Front flag of the cell below.
bool BackWall(const BasicMazeGenerator& maze, int row, int column) {
  if (maze.GetMazeCell(row, column)->WallBack) return true;
  return row > 0 && maze.GetMazeCell(row - 1, column)->WallFront;
}

// Wall on the Left side of (row, column), also looking at the Right flag of the cell beside it.
bool LeftWall(const BasicMazeGenerator& maze, int row, int column) {
  if (maze.GetMazeCell(row, column)->WallLeft) return true;
  return column > 0 && maze.GetMazeCell(row, column - 1)->WallRight;
}

}  // namespace

std::string MazeAscii::Draw(const BasicMazeGenerator& maze) {
  const int rows = maze.RowCount();
  const int columns = maze.ColumnCount();
  std::string out;
  out.reserve(static_cast<size_t>(2 * rows + 1) * (3 * columns + 2));

  for (int c = 0; c < columns; ++c) out += maze.GetMazeCell(rows - 1, c)->WallFront ? "+--" : "+  ";
  out += "+\n";

  for (int r = rows - 1; r >= 0; --r) {
    for (int c = 0; c < columns; ++c) {
      out += LeftWall(maze, r, c) ? '|' : ' ';
      out += maze.GetMazeCell(r, c)->IsGoal ? "()" : "  ";
    }
    out += maze.GetMazeCell(r, columns - 1)->WallRight ? "|\n" : " \n";

    for (int c = 0; c < columns; ++c) out += BackWall(maze, r, c) ? "+--" : "+  ";
    out += "+\n";
  }
  return out;
}

}  // namespace ts
