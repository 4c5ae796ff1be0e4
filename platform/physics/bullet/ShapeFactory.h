#pragma once
// Builds the Bullet shape of a collider from its settings and its object's scale. The scale is
// baked into the shape's dimensions, so the shape's frame is the collider's centre with the
// object's rotation.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/bullet/TriangleMeshData.h"

namespace ts {

class ShapeFactory {
 public:
  // `convex`: the shape is a part of a moving body (a mesh then gives its convex hull). Returns
  // no shape, with a reason in `error`, when the settings give nothing usable.
  static std::unique_ptr<btCollisionShape> Make(const ColliderShape& s, Vec3 scale, bool convex,
                                                std::unique_ptr<TriangleMeshData>& mesh,
                                                std::string& error);
};

}  // namespace ts
