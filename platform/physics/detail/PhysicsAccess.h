#pragma once
// The simulation's handles on the physics components: where a collider or body sits in its
// scene's world, and the motion a body keeps while it is in none. Only the physics library
// uses this (the build's include check keeps game folders away from it); to game code a
// collider is its shape and settings, a body its settings and motion commands.
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/PhysicsSlot.h"
#include "platform/physics/Rigidbody.h"

namespace ts::detail {

class PhysicsAccess {
 public:
  using Pending = Rigidbody::Pending;

  static PhysicsSlot<ColliderEntry>& Slot(Collider& c) { return c.slot_; }
  static PhysicsSlot<BodyEntry>& Slot(Rigidbody& rb) { return rb.slot_; }
  static const PhysicsSlot<BodyEntry>& Slot(const Rigidbody& rb) { return rb.slot_; }
  // Motion given while the body is outside a world, applied when it enters one.
  static Pending& PendingMotion(Rigidbody& rb) { return rb.pending_; }
  static const Pending& PendingMotion(const Rigidbody& rb) { return rb.pending_; }
  // Adds a force, torque or impulse to the waiting motion.
  static void AddPending(Rigidbody& rb, Vec3 v, ForceMode mode, bool torque) {
    rb.AddPending(v, mode, torque);
  }
};

}  // namespace ts::detail
