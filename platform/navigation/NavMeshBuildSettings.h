#pragma once
// Settings of a navigation-mesh build. Distances in world units, the slope in degrees.
#include <string>

namespace ts {

struct NavMeshBuildSettings {
  // Width of the voxels the input is rasterised into. Smaller follows walls more closely but
  // costs build time: a 70 x 70 level takes about 3 ms at 0.5 and three times that at 0.25.
  float cellSize = 0.5f;
  // Height of the voxels.
  float cellHeight = 0.05f;
  // The mesh keeps this far from walls, so an agent's centre on the mesh never brings its body
  // into a wall.
  float agentRadius = 0.5f;
  // Floors with less free space above them than this are not walkable.
  float agentHeight = 2.0f;
  // Highest step an agent walks up.
  float maxClimb = 0.4f;
  // Steepest walkable surface, in degrees from horizontal. Voxels limit it further: a slope
  // rising more than maxClimb over two cells is a ledge (about 22 degrees at the defaults).
  float maxSlope = 45.0f;
  // Walkable islands smaller than this area (square units) are dropped (tops of props).
  float minRegionArea = 2.0f;
  // Spacing of height samples added to polygons on uneven ground; 0 keeps the polygons' own
  // vertices only (enough for flat floors).
  float detailSampleDistance = 0.0f;

  // Empty when every value is usable, else one line naming the first bad setting.
  std::string Validate() const;
};

}  // namespace ts
