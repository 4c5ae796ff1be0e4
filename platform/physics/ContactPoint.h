#pragma once
// One point where two solid colliders touch, seen from the object receiving the notice.
#include "platform/core/Math.h"

namespace ts {

class Collider;

struct ContactPoint {
  Vec3 point{};          ///< world space
  Vec3 normal{};         ///< unit, pointing from the other collider toward this one
  float separation = 0;  ///< world units; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

}  // namespace ts
