/*
 * Turns a capsule's settings into a plain shape for the physics world and into world-space
 * geometry. WorldSegment applies the transform's scale and rotation, and both the bounds and the
 * triangles are built from its result, so the two agree.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/physics/ShapeGeometry.h"

namespace ts {

void CapsuleCollider::Reflect(Fields& f) {
  Collider::Reflect(f);
  f("radius", radius);
  f("height", height);
  f("direction", direction);
}

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b, float& worldRadius) const {
  int axis = std::clamp(direction, 0, 2);
  Vec3 scale = transform().LossyScale();
  float sAxis = std::fabs(scale[axis]);
  // A capsule stays round, so the larger of the two side scales sets its radius. With radius 0.5,
  // height 2, direction 1 and scale (2, 1, 1), the radius becomes 1 and half is max(1 - 1, 0) = 0,
  // a sphere.
  float sSide = std::max(std::fabs(scale[(axis + 1) % 3]), std::fabs(scale[(axis + 2) % 3]));
  worldRadius = std::fabs(radius) * sSide;
  float half = std::max(std::fabs(height) * sAxis * 0.5f - worldRadius, 0.0f);
  Vec3 c = transform().TransformPoint(center);
  Vec3 localAxis{};
  localAxis[axis] = 1;
  Vec3 d = transform().Rotation() * localAxis;
  a = c - d * half;
  b = c + d * half;
}

void CapsuleCollider::WorldBounds(Vec3& min, Vec3& max) const {
  Vec3 a, b;
  float r;
  WorldSegment(a, b, r);
  // The capsule is the segment swept by a sphere, so padding the end points' box by r is exact.
  min = Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - Vec3{r, r, r};
  max = Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + Vec3{r, r, r};
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vec3>& vertices,
                                           std::vector<int>& indices) const {
  Vec3 a, b;
  float r;
  WorldSegment(a, b, r);
  Quat frame = transform().Rotation() * ShapeGeometry::AxisFrame(std::clamp(direction, 0, 2));
  ShapeGeometry::AppendCapsule((a + b) * 0.5f, frame, r, (b - a).Length() * 0.5f, vertices,
                               indices);
}

}  // namespace ts
