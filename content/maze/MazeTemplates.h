#pragma once
// The templates of maze levels, built into the template store:
//
//   FloorTile    tag "Floor": tile mesh, box collider with its top at y = 0
//   WallSegment  tag "Wall": segment mesh, box collider
//   Pillar       pillar mesh, box collider
//   Tomb         tag "Spawner", layer "Tomb": Spawner, AudioSource, a box collider around the
//                gravestone and mound; the model under "Model"
//   WallDecal    grime on both faces of a wall, no collider
//   FloorDecal   a moss patch (laid flat by the build), no collider
//   BorderProp   a dead tree with a skull at its foot, no collider
//
// Tombs sit on their own layer so that the maze's navigation mesh can leave them out: zombies
// rise from the grave and walk off it, and the cell centre stays on the mesh.
namespace ts {

class Scene;

class MazeTemplates {
 public:
  static constexpr const char* FLOOR_TILE = "FloorTile";
  static constexpr const char* WALL_SEGMENT = "WallSegment";
  static constexpr const char* PILLAR = "Pillar";
  static constexpr const char* TOMB = "Tomb";
  static constexpr const char* WALL_DECAL = "WallDecal";
  static constexpr const char* FLOOR_DECAL = "FloorDecal";
  static constexpr const char* BORDER_PROP = "BorderProp";
  static constexpr const char* TOMB_LAYER = "Tomb";

  static void Build(Scene& store);
  // The tombs' layer, defined in a free slot on first use.
  static int TombLayer();
};

}  // namespace ts
