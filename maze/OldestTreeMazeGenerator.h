#pragma once
// Growing-tree carver that always continues from the oldest waiting cell, so the maze grows
// outwards from its start breadth-first.
#include "maze/TreeMazeGenerator.h"

namespace ts {

class OldestTreeMazeGenerator : public TreeMazeGenerator {
 public:
  using TreeMazeGenerator::TreeMazeGenerator;

  int GetCellInRange(int max) override;
};

}  // namespace ts
