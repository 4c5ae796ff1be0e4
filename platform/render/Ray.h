#pragma once
// A half-line from `origin` along the unit vector `direction`.
#include "platform/core/Math.h"

namespace ts {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ts
