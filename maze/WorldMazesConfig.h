#pragma once
// The world-materials table: one entry per world of ten levels, in world order (entry 0 for
// levels 1-9, entry 1 for 10-19, ...). Levels beyond the last world use the last entry.
#include <vector>

#include "maze/WorldMazeConfig.h"

namespace ts {

class WorldMazesConfig {
 public:
  std::vector<WorldMazeConfig> worldMazesConfig;

  // min(level / 10, entries - 1); -1 for an empty table. A boss level (10, 20, ...) already
  // uses the next world's entry. Negative levels count as world 0.
  int IndexForLevel(int level) const;
  // The entry for the level, or nullptr for an empty table.
  const WorldMazeConfig* ForLevel(int level) const;
};

}  // namespace ts
