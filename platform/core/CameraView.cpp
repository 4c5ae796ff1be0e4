/*
 * Reduces a camera to its eye, a ground focus, a half-angle tangent and a frustum in the
 * constructor, then answers size, visibility and distance questions from those values alone.
 */
#include "platform/core/CameraView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ts {

CameraView::CameraView(Vec3 eye, Quat rotation, float fieldOfView, const Mat4& viewProjection,
                       float farDistance, float groundY)
    : hasCamera_(true),
      eye_(eye),
      tanHalfFov_(std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f)),
      view_(viewProjection) {
  const Vec3 forward = rotation.Normalized() * Vec3::Forward();
  focus_ = {eye.x, groundY, eye.z};
  // The threshold keeps level and rising views out of the division. From eye height 10 over ground
  // 0, forward.y = -0.5 gives t = 20.
  if (forward.y < -1e-4f) {
    const float t = (groundY - eye.y) / forward.y;
    if (t >= 0 && t <= std::max(farDistance, 0.0f)) focus_ = eye + forward * t;
  }
}

float CameraView::ScreenHeight(Vec3 center, float radius) const {
  constexpr float kAll = std::numeric_limits<float>::infinity();
  if (!hasCamera_) return kAll;
  const float d = (center - eye_).Length();
  // Negated so that a NaN distance also counts as infinitely large.
  if (!(d > radius)) return kAll;
  // Radius 1 at distance 10 with a 90 degree field gives 1 / (10 * 1) = 0.1.
  return radius / (d * tanHalfFov_);
}

bool CameraView::InView(Vec3 center, float radius) const {
  return !hasCamera_ || view_.ContainsSphere(center, radius);
}

float CameraView::FocusDistance(Vec3 p) const {
  if (!hasCamera_) return 0;
  const float dx = p.x - focus_.x, dz = p.z - focus_.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace ts
