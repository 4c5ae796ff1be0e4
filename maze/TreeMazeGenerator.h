#pragma once
// Growing-tree carver: keeps a list of cells waiting to be expanded and lets a policy
// (GetCellInRange) pick which one to continue from. Starts at a random cell. Walls are flagged
// on both cells that share them (outer-border walls on the border cell); dead ends reached
// first are marked as goals.
#include <vector>

#include "maze/BasicMazeGenerator.h"
#include "maze/CellToVisit.h"

namespace ts {

class TreeMazeGenerator : public BasicMazeGenerator {
 public:
  using BasicMazeGenerator::BasicMazeGenerator;

  void GenerateMaze() override;

  // Index in [0, max] of the list entry to continue from; max is the newest entry.
  virtual int GetCellInRange(int max) = 0;

 protected:
  // True when any waiting entry has this row and column, whatever its move.
  bool IsCellInList(int row, int column) const;

  std::vector<CellToVisit> mCellsToVisit;  // in insertion order; empty after a generation
};

}  // namespace ts
