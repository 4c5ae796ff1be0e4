/*
 * Derives planes by adding or subtracting matrix rows, then compares a sphere's signed distance to
 * each plane with its radius.
 */
#include "platform/core/Frustum.h"

namespace ts {

Frustum::Frustum(const Mat4& m) {
  auto row = [&](int r) { return Vec4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto plane = [](Vec4 a, Vec4 b, float s) {
    const Vec3 n{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z};
    const float d = a.w + s * b.w;
    const float l = n.Length();
    // Dividing d along with n makes Dot(p.n, c) + p.d a true distance, comparable with a radius.
    return l > 0 ? Plane{n / l, d / l} : Plane{n, d};
  };
  planes_ = {plane(r3, r0, 1),  plane(r3, r0, -1), plane(r3, r1, 1),
             plane(r3, r1, -1), plane(r3, r2, 1),  plane(r3, r2, -1)};
}

bool Frustum::ContainsSphere(Vec3 c, float r) const {
  for (const Plane& p : planes_)
    if (Dot(p.n, c) + p.d < -r) return false;
  return true;
}

}  // namespace ts
