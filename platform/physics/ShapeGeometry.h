#pragma once
// Triangle and bounds helpers shared by the collider shapes (world-space output).
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class ShapeGeometry {
 public:
  // The box [-half, half] around `center`, through the object matrix `m`.
  static void AppendBox(const Mat4& m, Vec3 center, Vec3 half, std::vector<Vec3>& vertices,
                        std::vector<int>& indices);
  // A capsule with its inner segment from centre - axis * halfSegment to centre + axis *
  // halfSegment (halfSegment 0: a sphere), given in world space by its frame.
  static void AppendCapsule(Vec3 worldCenter, Quat frame, float radius, float halfSegment,
                            std::vector<Vec3>& vertices, std::vector<int>& indices);
  static void Bounds(const std::vector<Vec3>& points, size_t first, Vec3& min, Vec3& max);
  // Largest absolute component.
  static float MaxAbs(Vec3 v);
  // Rotation taking the local y axis onto axis 0 (x), 1 (y) or 2 (z), keeping handedness.
  static Quat AxisFrame(int direction);
};

}  // namespace ts
