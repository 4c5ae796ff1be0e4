#pragma once
// What the main camera sees, reduced to what the engine's level-of-detail policies ask of it:
// how large an object appears on the screen (the renderer picks a mesh by it), whether it lies
// in or near the view, and how far it stands on the ground from the point the view is centred
// on (posing and crowd steering spend their effort there). A default CameraView has no camera:
// everything counts as large, in view and near.
//
// Costs a handful of multiplications per question; holds no pointers, so a copy stays valid
// after the camera is gone.
#include "platform/core/Frustum.h"
#include "platform/core/Math.h"

namespace ts {

class CameraView {
 public:
  CameraView() = default;
  // A perspective view from `eye` looking along `rotation`'s forward (+z), `fieldOfView` the
  // vertical angle in degrees (clamped to 1..179), `viewProjection` its world → clip matrix.
  // The focus is where the view's axis meets the ground plane y = `groundY`; a view that does
  // not look down onto it (within `farDistance`) is centred on the ground under the eye.
  CameraView(Vec3 eye, Quat rotation, float fieldOfView, const Mat4& viewProjection,
             float farDistance, float groundY = 0.0f);

  bool HasCamera() const { return hasCamera_; }
  Vec3 Eye() const { return eye_; }
  const Frustum& View() const { return view_; }
  Vec3 Focus() const { return focus_; }

  // The share of the screen's height a sphere covers: its diameter over the height of the view
  // at the sphere's distance from the eye (1 fills the screen from top to bottom). Distance
  // rather than depth, so turning the camera does not change it. +infinity with no camera or
  // with the eye inside the sphere.
  float ScreenHeight(Vec3 center, float radius) const;
  // False only when the sphere lies wholly outside the view (always true with no camera).
  bool InView(Vec3 center, float radius) const;
  // Distance from the focus on the ground plane (x and z only; 0 with no camera).
  float FocusDistance(Vec3 p) const;

 private:
  bool hasCamera_ = false;
  Vec3 eye_;
  Vec3 focus_;
  float tanHalfFov_ = 1;
  Frustum view_;
};

}  // namespace ts
