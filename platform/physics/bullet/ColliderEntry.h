#pragma once
// What the physics world keeps for one registered collider.
#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/bullet/TriangleMeshData.h"

namespace ts {

class Collider;
class Transform;
struct BodyEntry;

struct ColliderEntry {
  enum class Mode {
    None,          // not in the simulation (not built yet, or no usable shape)
    Static,        // its own fixed object, moved only when its transform moves
    Kinematic,     // its own object following its transform (kinematic body, or a trigger of a
                   // dynamic body)
    CompoundChild  // a part of its dynamic body's shape
  };

  Collider* collider = nullptr;
  size_t index = 0;  // position in the world's list
  Mode mode = Mode::None;
  BodyEntry* body = nullptr;  // the body it is attached to
  bool dirty = true;          // rebuild on the next sync

  // Declared in this order so the object goes first, then the shape, then the mesh under it.
  std::unique_ptr<TriangleMeshData> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> object;  // Static and Kinematic only

  // The settings the simulation was built from.
  ColliderShape shapeSettings;
  bool trigger = false;
  PhysicMaterial material;
  int layer = 0;
  unsigned version = 0;
  Vec3 scale{1, 1, 1};
  const Transform* parent = nullptr;
  bool warned = false;  // a bad pose was reported once
};

}  // namespace ts
