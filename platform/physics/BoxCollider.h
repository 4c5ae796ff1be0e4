#pragma once
// A box of `size` around `center`, in the object's own space.
#include "platform/physics/Collider.h"

namespace ts {

class BoxCollider : public Collider {
  TS_COMPONENT(BoxCollider)
 public:
  Vec3 size{1, 1, 1};  ///< edge lengths along the object's axes, world units before scale, ≥ 0

  void Reflect(Fields& f) override;
  ColliderShape Shape() const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace ts
