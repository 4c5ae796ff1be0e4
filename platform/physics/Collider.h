#pragma once
// Base of the physics shapes attached to game objects. An enabled collider on an active object
// takes part in its scene's PhysicsWorld; switching it off (SetEnabled(false), deactivating or
// destroying its object) removes it at once and ends its current overlaps with exit notices.
//
// A collider belongs to the nearest enabled Rigidbody on its own object or above it. Without one
// it is static: it still follows its transform when moved, but moving characters should carry a
// kinematic Rigidbody. The transform's scale applies to the shape.
//
// Units: world units in the object's own space (before its scale). Cost: joining and leaving a
// world builds or frees a Bullet object; a change of shape, trigger flag, material or layer
// rebuilds it at the next step; moving a static or kinematic collider only moves it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsSlot.h"

namespace ts {

class Rigidbody;
struct ColliderEntry;
namespace detail {
class PhysicsAccess;
}

class Collider : public Component {
 public:
  // A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never pushes anything.
  bool isTrigger = false;
  Vec3 center{};  ///< offset of the shape, object space (world units before scale)
  PhysicMaterial material;

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& f) override;

  // The enabled Rigidbody this collider moves with, if any.
  Rigidbody* AttachedRigidbody() const;
  // The shape's current settings (the world rebuilds its copy when they change).
  virtual ColliderShape Shape() const = 0;
  // Axis-aligned bounds of the shape in world space, from the current transform.
  virtual void WorldBounds(Vec3& min, Vec3& max) const;
  // Appends the solid shape as world-space triangles (counter-clockwise seen from outside);
  // indices are offset by the vertices already in the list.
  virtual void AppendWorldTriangles(std::vector<Vec3>& vertices,
                                    std::vector<int>& indices) const = 0;

 protected:
  // Local-to-world matrix of the object, used by the shape helpers.
  const Mat4& ObjectMatrix() const;

 private:
  // The simulation's side (see detail/PhysicsAccess.h). Runtime state, not listed in Reflect():
  // a copy starts outside any world.
  friend class detail::PhysicsAccess;
  PhysicsSlot<ColliderEntry> slot_;
};

}  // namespace ts
