#pragma once
// The kind of level a scene holds; a per-scene setting of LevelManager.

namespace ts {

enum class ELevelType { Tutorial = 0, Maze = 1, BossFight = 2 };

}  // namespace ts
