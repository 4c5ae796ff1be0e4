#pragma once
// Builds the maze level on the maze object. For now it holds the size that the level controller
// sets from the level number and the build entry point; the construction of floors, walls and
// tombs from a generated grid comes with the maze construction.
#include "platform/core/Component.h"

namespace ts {

class MazeSpawner : public Component {
  TS_COMPONENT(MazeSpawner)

 public:
  int Rows = 5;     // grid rows (z direction)
  int Columns = 5;  // grid columns (x direction)
  int m_numWallsToDelete = 0;

  // Builds the whole maze under the maze object.
  void SpawnMaze();

  void Reflect(Fields& f) override;
};

}  // namespace ts
