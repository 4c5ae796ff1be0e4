/*
 * Returns the last index, so the list works like a stack.
 */
#include "maze/RecursiveTreeMazeGenerator.h"

namespace ts {

int RecursiveTreeMazeGenerator::GetCellInRange(int max) {
  return max;
}

}  // namespace ts
