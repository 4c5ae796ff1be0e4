#pragma once
// The result of a ray or line cast. The pointers stay valid until the collider is destroyed;
// do not keep them across frames.
#include "platform/core/Math.h"

namespace ts {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the collider's object
  Rigidbody* rigidbody = nullptr;    // the body the collider belongs to, if any
  Vec3 point{};                      ///< world space
  Vec3 normal{};                     ///< unit surface normal at the point, facing the ray
  float distance = 0;                ///< world units from the ray's origin
};

}  // namespace ts
