#pragma once
// Growing-tree carver that always continues from the newest waiting cell: a depth-first maze
// without recursion.
#include "maze/TreeMazeGenerator.h"

namespace ts {

class RecursiveTreeMazeGenerator : public TreeMazeGenerator {
 public:
  using TreeMazeGenerator::TreeMazeGenerator;

  int GetCellInRange(int max) override;
};

}  // namespace ts
