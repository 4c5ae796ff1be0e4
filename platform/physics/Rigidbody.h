#pragma once
// A body moved by the simulation (or, when kinematic, by its transform). The colliders on its
// object and on child objects without a Rigidbody of their own make up its shape. After each
// physics step the simulation writes a dynamic body's world pose into its transform; setting
// the transform yourself teleports the body and keeps its velocity.
//
// A kinematic body follows its transform (navigation agents, scripted movers) and still raises
// trigger and collision notices. Motion commands given while the body is not in a world (not
// yet enabled, or disabled) are kept and applied when it enters one.
//
// Units: mass in kilograms, velocities in world units (metres) per second, angular velocities
// in radians per second, forces in newtons (see ForceMode). Changing mass, kinematic or layer
// rebuilds the body at the next step; drag and gravity are only re-applied.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsSlot.h"

namespace ts {

struct BodyEntry;
namespace detail {
class PhysicsAccess;
}

class Rigidbody : public Component {
  TS_COMPONENT(Rigidbody)
 public:
  float mass = 1.0f;  ///< kilograms, > 0 (ignored by a kinematic body)
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;  ///< ≥ 0: each step divides the velocity by 1 + drag × step (in seconds)
  float angularDrag = 0.05f;  ///< ≥ 0: the same for the spin

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(Fields& f) override;

  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  Vec3 AngularVelocity() const;  // radians per second about each world axis
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  // Moves the object (and the body with it) to a world position or rotation.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 private:
  // The simulation's side (see detail/PhysicsAccess.h): the body's place in a world, and the
  // motion waiting for the body to enter one.
  friend class detail::PhysicsAccess;
  struct Pending {
    Vec3 velocity{};
    Vec3 angularVelocity{};
    Vec3 force{};  // applied over the first step
    Vec3 torque{};
    Vec3 impulse{};
    Vec3 torqueImpulse{};
    Vec3 angularAcceleration{};
    bool sleep = false;
  };
  void AddPending(Vec3 v, ForceMode mode, bool torque);

  // Runtime state, not listed in Reflect(): a copy starts outside any world and at rest.
  PhysicsSlot<BodyEntry> slot_;
  Pending pending_;
};

}  // namespace ts
