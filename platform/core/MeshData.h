#pragma once
// Triangle mesh data shared by rendering, physics (mesh colliders) and navigation. Positions in
// the object's local space, in world units; indices are triangles (three per face,
// counter-clockwise front). Shared through MeshPtr: meshes are built once and shared by every
// renderer and collider that uses them; whoever edits one after first use bumps `version`.
// Cost: Bounds() walks every position.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

struct MeshData {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;  // empty or one per position
  std::vector<Vec2> uvs;      // empty or one per position
  std::vector<Color> colors;  // empty or one per position (vertex tint)
  std::vector<uint32_t> indices;
  // Bumped by whoever edits the arrays after the mesh was first used (GPU copies refresh).
  uint32_t version = 0;

  size_t TriangleCount() const { return indices.size() / 3; }
  // Axis-aligned bounds of the positions (zero box for an empty mesh).
  void Bounds(Vec3& min, Vec3& max) const {
    if (positions.empty()) {
      min = max = Vec3{};
      return;
    }
    min = max = positions[0];
    for (const Vec3& p : positions) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
  }
};

using MeshPtr = std::shared_ptr<MeshData>;

}  // namespace ts
