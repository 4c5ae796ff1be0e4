#pragma once
// One trigger or collision notice waiting to be sent to both sides of a pair.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

namespace ts {

class Collider;
class GameObject;

struct Notice {
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
  Kind kind = Kind::TriggerEnter;
  Ref<Collider> a, b;
  // Objects holding the Rigidbody of each side when that is not the collider's own object.
  Ref<GameObject> bodyObjectA, bodyObjectB;
  uint64_t key = 0;
  // 0: an exit, always sent; otherwise sent only while this pair is still current.
  uint32_t serial = 0;
  bool toA = true;                     // false when a's object is going away: only b hears of it
  Vec3 relativeVelocity{};             // b's velocity minus a's
  std::vector<ContactPoint> contacts;  // seen from a: normals point from b toward a
};

}  // namespace ts
