#pragma once
// Meshes of the maze scenery, built once from primitives and shared by every copy: floor tile,
// wall segment, pillar, the two decals and the border prop (a dead tree with a skull at its
// foot). Vertex colours carry the shading details; the materials give the surface texture.
#include "platform/core/MeshData.h"

namespace ts {

class MazeModels {
 public:
  // A tile of pitch x pitch with its top face at y = 0.
  static MeshPtr FloorTile();
  // A segment along x, kWallLength long, standing on y = 0.
  static MeshPtr WallSegment();
  // A square pillar with a cap, standing on y = 0.
  static MeshPtr Pillar();
  // Two 1.4-unit squares facing out on both sides of a wall: the decal shows from either side.
  static MeshPtr WallDecal();
  // An upright 0.35-unit square facing -z, so that once laid flat (turned 90 degrees about x) it
  // faces up.
  static MeshPtr FloorDecal();
  // A bare tree, about 4 units high, with a skull and bones at its foot.
  static MeshPtr BorderProp();
  // The same tree coarse (fewer sides, no twigs, bones or eye sockets): its shadow and its
  // level of detail for a far view.
  static MeshPtr BorderPropCoarse();
};

}  // namespace ts
