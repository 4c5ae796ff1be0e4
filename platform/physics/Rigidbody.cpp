/*
 * Routes a body's motion calls to one of two places: the physics world while slot_.world is set,
 * or the pending_ record while it is null. OnEnable registers the body with the scene's world and
 * OnDisable takes it out again. The world reads the pending record when it builds a Bullet body,
 * so values set earlier still count. MovePosition and MoveRotation use neither: they write the
 * transform, and the world notices the change at its next sync.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace ts {

void Rigidbody::OnEnable() {
  if (Scene* s = GetScene()) s->System<PhysicsWorld>().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
  if (slot_.world) slot_.world->RemoveRigidbody(*this);
}

void Rigidbody::Reflect(Fields& f) {
  f("mass", mass);
  f("useGravity", useGravity);
  f("isKinematic", isKinematic);
  f("drag", drag);
  f("angularDrag", angularDrag);
}

Vec3 Rigidbody::Velocity() const {
  return slot_.world ? slot_.world->Velocity(*this) : pending_.velocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (slot_.world)
    slot_.world->SetVelocity(*this, v);
  else
    pending_.velocity = v;
}

Vec3 Rigidbody::AngularVelocity() const {
  return slot_.world ? slot_.world->AngularVelocity(*this) : pending_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (slot_.world)
    slot_.world->SetAngularVelocity(*this, w);
  else
    pending_.angularVelocity = w;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (slot_.world)
    slot_.world->AddForce(*this, force, static_cast<int>(mode), false);
  else
    AddPending(force, mode, false);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (slot_.world)
    slot_.world->AddForce(*this, torque, static_cast<int>(mode), true);
  else
    AddPending(torque, mode, true);
}

void Rigidbody::AddPending(Vec3 v, ForceMode mode, bool torque) {
  switch (mode) {
    case ForceMode::Force:
      (torque ? pending_.torque : pending_.force) += v;
      break;
    case ForceMode::Acceleration:
      // Mass is read now, not when the body is built: acceleration 2 with mass 3 is stored as
      // force 6. Angular acceleration is kept apart, since the inertia it needs is known only once
      // the shape exists.
      if (torque)
        pending_.angularAcceleration += v;
      else
        pending_.force += v * mass;
      break;
    case ForceMode::Impulse:
      (torque ? pending_.torqueImpulse : pending_.impulse) += v;
      break;
    case ForceMode::VelocityChange:
      (torque ? pending_.angularVelocity : pending_.velocity) += v;
      break;
  }
  // Any push cancels a requested sleep, just as the world wakes a live body.
  pending_.sleep = false;
}

void Rigidbody::MovePosition(Vec3 position) {
  transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
  transform().SetRotation(rotation);
}

void Rigidbody::Sleep() {
  if (slot_.world)
    slot_.world->SetSleeping(*this, true);
  else
    pending_.sleep = true;
}

void Rigidbody::WakeUp() {
  if (slot_.world)
    slot_.world->SetSleeping(*this, false);
  else
    pending_.sleep = false;
}

bool Rigidbody::IsSleeping() const {
  return slot_.world ? slot_.world->IsSleeping(*this) : pending_.sleep;
}

}  // namespace ts
