#pragma once
// Growing-tree carver that continues from a uniformly random waiting cell.
#include "maze/TreeMazeGenerator.h"

namespace ts {

class RandomTreeMazeGenerator : public TreeMazeGenerator {
 public:
  using TreeMazeGenerator::TreeMazeGenerator;

  int GetCellInRange(int max) override;
};

}  // namespace ts
