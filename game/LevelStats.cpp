#include "game/LevelStats.h"

#include "platform/core/SceneManager.h"

namespace ts {

LevelStats& LevelStats::Current() {
  static LevelStats stats;
  // The scene manager's load count only grows, also across engine resets, so a new count
  // always means a new level.
  static int countedLoad = -1;
  if (countedLoad != SceneManager::LoadCount()) {
    stats = LevelStats{};
    countedLoad = SceneManager::LoadCount();
  }
  return stats;
}

}  // namespace ts
