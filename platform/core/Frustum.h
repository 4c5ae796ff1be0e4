#pragma once
// The volume a camera sees, as the six planes of its view-projection matrix: tells whether a
// sphere may be in view. A default Frustum contains everything. Conservative: a sphere near a
// corner outside the view may still count as inside, never the other way round.
// Cost: building is a few dozen multiplications; a test is at most six dot products.
#include <array>

#include "platform/core/Math.h"

namespace ts {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const Mat4& viewProjection);

  // False only when the sphere lies wholly outside one of the planes.
  bool ContainsSphere(Vec3 center, float radius) const;

 private:
  struct Plane {
    Vec3 n;  // pointing inwards
    float d = 0;
  };
  std::array<Plane, 6> planes_{};
};

}  // namespace ts
