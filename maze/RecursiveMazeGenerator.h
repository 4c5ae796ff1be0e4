#pragma once
// Depth-first carver with real recursion, always starting at the corner cell (0, 0).
// Every wall is flagged exactly once: a wall between two cells only on the cell visited later,
// outer-border walls on the border cells. Dead ends reached first are marked as goals; (0, 0)
// is never one unless the grid has a single cell. The recursion depth can reach rows x columns.
#include "maze/BasicMazeGenerator.h"
#include "maze/Direction.h"

namespace ts {

class RecursiveMazeGenerator : public BasicMazeGenerator {
 public:
  using BasicMazeGenerator::BasicMazeGenerator;

  void GenerateMaze() override;

 protected:
  // Processes the cell entered by moveMade, then recurses into random unvisited neighbours
  // until none is left.
  void VisitCell(int row, int column, Direction moveMade);
};

}  // namespace ts
