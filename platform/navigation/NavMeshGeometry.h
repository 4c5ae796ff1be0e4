#pragma once
// Input of a navigation-mesh build: world-space triangles and upright boxes, each marked whether
// it may be walked on at all. A surface that may be walked on becomes floor only if it is flat
// enough and has room above it; everything, walkable or not, is an obstacle. Boxes standing
// upright (turned about the vertical only) are kept as solid boxes, which the build fills
// directly instead of voxelising twelve triangles: levels made of floor tiles and wall blocks
// build several times faster.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class NavMeshGeometry {
 public:
  struct Box {
    Vec3 center;
    Vec3 halfExtents;
    float yawCos = 1, yawSin = 0;  // turn about +y: local x goes to (cos, 0, -sin)
    bool walkable = true;
    // Corner `i` of the footprint (bit 0: +x side, bit 1: +z side), at y = 0.
    Vec3 FootprintCorner(int i) const {
      const float lx = (i & 1) ? halfExtents.x : -halfExtents.x;
      const float lz = (i & 2) ? halfExtents.z : -halfExtents.z;
      return {center.x + yawCos * lx + yawSin * lz, 0, center.z - yawSin * lx + yawCos * lz};
    }
  };

  // Appends triangles given as vertices and index triples into them (counter-clockwise seen
  // from the front, the usual winding of meshes here).
  void AddTriangles(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                    bool walkable = true);
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkable = true);
  // A solid box: kept as a box when `rotation` only turns about the vertical, else added as its
  // twelve outward-facing triangles.
  void AddBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::Identity(),
              bool walkable = true);
  // Appends another geometry's triangles with their walkable marks (and its fault, if any).
  void Append(const NavMeshGeometry& other);
  void Clear();

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<uint8_t>& Walkable() const { return walkable_; }
  const std::vector<Box>& Boxes() const { return boxes_; }
  size_t TriangleCount() const { return walkable_.size(); }
  bool Empty() const { return walkable_.empty() && boxes_.empty(); }
  // Bounds of everything added (false when empty).
  bool Bounds(Vec3& min, Vec3& max) const;

  // Empty when the input is usable, else one line naming the first fault (an index out of
  // range, a coordinate that is not a finite number, an index count not a multiple of three, a
  // box of negative size).
  std::string Validate() const;

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
  std::vector<uint8_t> walkable_;  // one per triangle
  std::vector<Box> boxes_;
  std::string fault_;  // first fault met while adding, kept for Validate()
};

}  // namespace ts
