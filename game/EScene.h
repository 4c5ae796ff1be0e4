#pragma once
// Scene numbers used for loading.

namespace ts {

enum class EScene { MainMenu = 0, Tutorial = 1, Maze = 2, BossFight = 3 };

}  // namespace ts
