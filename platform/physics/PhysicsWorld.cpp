/*
 * Forwards a scene's physics to the BulletWorld held in impl_, which does the simulation and the
 * queries. For a fixed step, BeforeFixedUpdate synchronises the components with the simulation and
 * FixedStep then advances it. Colliders and rigidbodies carry a slot naming the world they are in,
 * and the add and remove calls check it first so that a component is in one world at a time.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletWorld.h"
#include "platform/physics/detail/PhysicsAccess.h"

namespace ts {

using detail::PhysicsAccess;

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene), impl_(std::make_unique<BulletWorld>(scene, *this)) {}

// Defined here, where BulletWorld is a complete type, because destroying impl_ needs its full
// definition.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::BeforeFixedUpdate(float) {
  impl_->Sync(true);
}
void PhysicsWorld::FixedStep(float dt) {
  impl_->Step(dt);
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, uint32_t triggerLayers) {
  return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, triggerLayers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 uint32_t layerMask, uint32_t triggerLayers) {
  return impl_->RaycastAll(origin, direction, maxDistance, layerMask, triggerLayers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, uint32_t layerMask,
                                                   uint32_t triggerLayers) {
  return impl_->OverlapSphere(center, radius, layerMask, triggerLayers);
}

void PhysicsWorld::SyncTransforms() {
  // Runs the same sync as BeforeFixedUpdate without advancing time.
  impl_->Sync(true);
}

size_t PhysicsWorld::ColliderCount() const {
  return impl_->ColliderCount();
}
size_t PhysicsWorld::SimulatedObjectCount() const {
  return impl_->SimulatedObjectCount();
}
size_t PhysicsWorld::ContactPairCount() const {
  return impl_->ContactPairCount();
}

void PhysicsWorld::AddCollider(Collider& c) {
  // Adding twice to the same world does nothing. A collider from another world must leave that one
  // first, while its slot still names it, since RemoveCollider ignores colliders whose slot names
  // a different world.
  if (PhysicsAccess::Slot(c).world == this) return;
  if (PhysicsAccess::Slot(c).world) PhysicsAccess::Slot(c).world->RemoveCollider(c);
  impl_->AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (PhysicsAccess::Slot(c).world == this) impl_->RemoveCollider(c, true);
}

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
  if (PhysicsAccess::Slot(rb).world == this) return;
  if (PhysicsAccess::Slot(rb).world) PhysicsAccess::Slot(rb).world->RemoveRigidbody(rb);
  impl_->AddRigidbody(rb);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
  // A body that is in no world, or in another one, is left untouched, so repeated removal is
  // harmless.
  if (PhysicsAccess::Slot(rb).world == this) impl_->RemoveRigidbody(rb);
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
  return impl_->Velocity(rb);
}
Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& rb) const {
  return impl_->AngularVelocity(rb);
}
void PhysicsWorld::SetVelocity(Rigidbody& rb, Vec3 v) {
  // Linear and angular velocity share one setter; the last argument is true for angular.
  impl_->SetVelocity(rb, v, false);
}
void PhysicsWorld::SetAngularVelocity(Rigidbody& rb, Vec3 w) {
  impl_->SetVelocity(rb, w, true);
}
void PhysicsWorld::AddForce(Rigidbody& rb, Vec3 f, int mode, bool torque) {
  impl_->AddForce(rb, f, mode, torque);
}
void PhysicsWorld::SetSleeping(Rigidbody& rb, bool sleep) {
  impl_->SetSleeping(rb, sleep);
}
bool PhysicsWorld::IsSleeping(const Rigidbody& rb) const {
  return impl_->IsSleeping(rb);
}

}  // namespace ts
