/*
 * Describes a box to the physics world as plain values, and works out its world-space triangles
 * and bounds from the object's matrix.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/ShapeGeometry.h"

namespace ts {

void BoxCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("size", size);
}

ColliderShape BoxCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

void BoxCollider::WorldBounds(Vec3& min, Vec3& max) const {
  std::vector<Vec3> v;
  std::vector<int> idx;
  AppendWorldTriangles(v, idx);
  ShapeGeometry::Bounds(v, 0, min, max);
}

void BoxCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                       std::vector<int>& indices) const {
  // AppendBox takes half extents, so size (2, 1, 4) becomes (1, 0.5, 2); fabs keeps them
  // non-negative when a size component is negative.
  Vec3 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  ShapeGeometry::AppendBox(ObjectMatrix(), center, half, vertices, indices);
}

}  // namespace ts
