#pragma once
// A sphere around `center`. A non-uniform scale uses its largest axis.
#include "platform/physics/Collider.h"

namespace ts {

class SphereCollider : public Collider {
  TS_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  ///< world units before scale, ≥ 0

  void Reflect(Fields& f) override;
  ColliderShape Shape() const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace ts
