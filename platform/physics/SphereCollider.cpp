/*
 * Describes a sphere in three forms: settings for the physics shape, a world-space box and
 * world-space triangles.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/ShapeGeometry.h"

namespace ts {

void SphereCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("radius", radius);
}

ColliderShape SphereCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

void SphereCollider::WorldBounds(Vec3& min, Vec3& max) const {
  Vec3 c = transform().TransformPoint(center);
  // The absolute value of the largest axis counts, so mirroring cannot make the radius negative:
  // radius 0.5 under scale (1, -3, 2) gives 1.5. AppendWorldTriangles uses the same rule, which
  // keeps mesh and bounds in agreement.
  float r = std::fabs(radius) * ShapeGeometry::MaxAbs(transform().LossyScale());
  min = c - Vec3{r, r, r};
  max = c + Vec3{r, r, r};
}

void SphereCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                          std::vector<int>& indices) const {
  float r = std::fabs(radius) * ShapeGeometry::MaxAbs(transform().LossyScale());
  ShapeGeometry::AppendCapsule(transform().TransformPoint(center), transform().Rotation(), r, 0,
                               vertices, indices);
}

}  // namespace ts
