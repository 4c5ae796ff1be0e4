#pragma once
// A static triangle mesh (walls and floors combined into one mesh). On a body that the
// simulation moves, the mesh's convex hull is used instead. Edit the mesh and bump its version
// to have the world rebuild it. The mesh is in the object's own space; `center` is not used.
#include "platform/core/MeshData.h"
#include "platform/physics/Collider.h"

namespace ts {

class MeshCollider : public Collider {
  TS_COMPONENT(MeshCollider)
 public:
  MeshPtr mesh;

  void Reflect(Fields& f) override {
    Collider::Reflect(f);
    f("mesh", mesh);
  }

  ColliderShape Shape() const override;
  void WorldBounds(Vec3& min, Vec3& max) const override;
  void AppendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
};

}  // namespace ts
