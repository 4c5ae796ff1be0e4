/*
 * Maps a level to its world's entry: with three entries, levels 25 and 47 both give index 2.
 */
#include "maze/WorldMazesConfig.h"

#include <algorithm>

namespace ts {

int WorldMazesConfig::IndexForLevel(int level) const {
  const int n = static_cast<int>(worldMazesConfig.size());
  // Without this return, clamp would get an upper bound of -1, below its lower one, which is
  // undefined.
  if (n == 0) return -1;
  return std::clamp(level / 10, 0, n - 1);
}

const WorldMazeConfig* WorldMazesConfig::ForLevel(int level) const {
  const int i = IndexForLevel(level);
  return i < 0 ? nullptr : &worldMazesConfig[static_cast<size_t>(i)];
}

}  // namespace ts
