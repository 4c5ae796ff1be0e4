#pragma once
// The maze object of the maze scene: its eight containers, the MazeSpawner with the scene's
// settings and templates, and the navigation-mesh builder the level controller rebuilds after
// the maze build. Shared by the maze scene, the `maze` command and tests, so all of them build
// the same maze.
#include "maze/MazeGenerationAlgorithm.h"

namespace ts {

class GameObject;
class Scene;

class MazeObject {
 public:
  // The maze scene's generator settings.
  static constexpr MazeGenerationAlgorithm kAlgorithm = MazeGenerationAlgorithm::PureRecursive;
  static constexpr bool kFullRandom = true;
  static constexpr int kRandomSeed = 12345;

  // Creates the maze object at the origin of `scene` (not yet built).
  static GameObject* Create(Scene& scene);
};

}  // namespace ts
