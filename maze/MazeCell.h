#pragma once
// One cell of the maze grid. The grid holds one shared instance per cell and hands that instance
// out, so a change made through a returned cell changes the grid.

namespace ts {

class MazeCell {
 public:
  bool IsVisited = false;  // processed by a depth-first or growing-tree generator
  bool WallRight = false;  // wall on the column + 1 side
  bool WallFront = false;  // wall on the row + 1 side
  bool WallLeft = false;   // wall on the column - 1 side
  bool WallBack = false;   // wall on the row - 1 side
  bool IsGoal = false;     // dead end found by a depth-first or growing-tree generator
};

}  // namespace ts
