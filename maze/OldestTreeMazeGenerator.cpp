#include "maze/OldestTreeMazeGenerator.h"

namespace ts {

int OldestTreeMazeGenerator::GetCellInRange(int /*max*/) {
  return 0;
}

}  // namespace ts
