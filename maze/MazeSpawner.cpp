#include "maze/MazeSpawner.h"

namespace ts {

void MazeSpawner::SpawnMaze() {
  // The construction from the grid is not written yet: the maze object keeps what the scene
  // placed under it.
}

void MazeSpawner::Reflect(Fields& f) {
  f("Rows", Rows);
  f("Columns", Columns);
  f("m_numWallsToDelete", m_numWallsToDelete);
  f.method("SpawnMaze", &MazeSpawner::SpawnMaze);
}

}  // namespace ts
