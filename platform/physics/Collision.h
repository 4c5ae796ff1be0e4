#pragma once
// What a collision notice tells the object that receives it, about the other side. The pointers
// are valid for the duration of the notice only; keep Ref<> handles to remember them.
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ContactPoint.h"

namespace ts {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the body the other collider belongs to, if any
  // Velocity of the other side minus this side's, just before they met (for exits: at the
  // moment of parting). A ball falling onto a floor sees it pointing up.
  Vec3 relativeVelocity{};
  std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace ts
