#pragma once
// Recursive-division builder: starts from an open grid with a closed border and splits
// rectangles breadth-first with a wall line that has one gap. Walls are flagged on both cells
// that share them (outer-border walls on the border cell). It marks no goals and leaves
// IsVisited false everywhere.
#include <queue>

#include "maze/BasicMazeGenerator.h"
#include "maze/IntRect.h"

namespace ts {

class DivisionMazeGenerator : public BasicMazeGenerator {
 public:
  using BasicMazeGenerator::BasicMazeGenerator;

  // A second call re-applies the border and a fresh pass of divisions on top of the existing
  // walls; gaps of the new pass can open walls of the old one.
  void GenerateMaze() override;

 protected:
  // Wall line between two columns of rect (needs width >= 2), then queues the two halves.
  void divideVertical(IntRect rect);
  // Wall line between two rows of rect (needs height >= 2), then queues the two halves.
  void divideHorizontal(IntRect rect);

  std::queue<IntRect> rectsToDivide;  // first in, first out; empty after a generation
};

}  // namespace ts
