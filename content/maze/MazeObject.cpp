/*
 * Puts together the maze root: empty containers as children, a spawner filled with settings and
 * templates, and a navigation surface. No walls or floors exist when it returns; the maze has to
 * be built before the navigation mesh, which is made from its pieces.
 */
#include "content/maze/MazeObject.h"

#include "content/maze/MazeLayout.h"
#include "content/maze/MazeTemplates.h"
#include "content/templates/Templates.h"
#include "maze/MazeSpawner.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"

namespace ts {

GameObject* MazeObject::Create(Scene& scene) {
  GameObject* maze = scene.CreateObject("Maze");
  for (const char* name : {"Walls", "Floors", "WallDecals", "Pillars", "Spawners", "Collider",
                           "FloorDecals", "BorderProps"})
    scene.CreateObject(name, &maze->transform());

  MazeSpawner* spawner = maze->AddComponent<MazeSpawner>();
  spawner->Algorithm = kAlgorithm;
  spawner->FullRandom = kFullRandom;
  spawner->RandomSeed = kRandomSeed;
  spawner->CellWidth = MazeLayout::kCellSize;
  spawner->CellHeight = MazeLayout::kCellSize;
  // The gap brings the 5.8 cells to the 6-unit pitch for which the wall and floor models are
  // sized.
  spawner->AddGaps = true;
  spawner->Floor = Templates::Find(MazeTemplates::FLOOR_TILE);
  spawner->Wall = Templates::Find(MazeTemplates::WALL_SEGMENT);
  spawner->Pillar = Templates::Find(MazeTemplates::PILLAR);
  spawner->GoalPrefab = Templates::Find(MazeTemplates::BORDER_PROP);
  spawner->EnemySpawnerPrefab = Templates::Find(MazeTemplates::TOMB);
  spawner->mossPrefab = Templates::Find(MazeTemplates::FLOOR_DECAL);
  spawner->wallDecalPrefab = Templates::Find(MazeTemplates::WALL_DECAL);

  // The mask below clears a single bit: if the tomb layer were 9, every layer except 9 would
  // count.
  NavMeshSurface* surface = maze->AddComponent<NavMeshSurface>();
  // Tombs stay off the mesh: zombies rise from the grave and walk away from it.
  surface->layerMask = ~(1 << MazeTemplates::TombLayer());
  return maze;
}

}  // namespace ts
