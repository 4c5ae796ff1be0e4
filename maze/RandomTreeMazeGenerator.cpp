/*
 * Draws an index from 0 to max inclusive; Random::Range leaves out its upper bound.
 */
#include "maze/RandomTreeMazeGenerator.h"

#include "platform/core/Random.h"

namespace ts {

int RandomTreeMazeGenerator::GetCellInRange(int max) {
  return Random::Range(0, max + 1);
}

}  // namespace ts
