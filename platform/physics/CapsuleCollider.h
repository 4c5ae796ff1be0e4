#pragma once
// A capsule around `center` along the object's x, y or z axis (`direction` 0, 1, 2). `height`
// runs end to end, both caps included; a height below twice the radius gives a sphere.
#include "platform/physics/Collider.h"

namespace ts {

class CapsuleCollider : public Collider {
  TS_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;  ///< world units before scale, ≥ 0
  float height = 2.0f;  ///< end to end, caps included, world units before scale
  int direction = 1;    ///< axis of the object it runs along: 0 x, 1 y, 2 z

  void Reflect(Fields& f) override;
  ColliderShape Shape() const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

  // The axis end points of the inner segment and the radius, in world space.
  void WorldSegment(Vec3& a, Vec3& b, float& worldRadius) const;
};

}  // namespace ts
