#pragma once
// The engine's level-of-detail policy for the work nobody sees: fed once a frame with the main
// camera's view (the renderer publishes it after LateUpdate, when the camera has taken its
// place for the frame), it tells the scene's systems where to spend their effort in the next
// frame:
//   - posing: animators marked cullWhenFar are posed only within kPoseRadius of the view's
//     focus and within kViewMargin of the view (AnimationSystem);
//   - crowd steering: agents within kAvoidanceRadius of the focus steer round each other in
//     full, agents farther than kViewMargin outside the view step only now and then (NavCrowd).
// The renderer picks its meshes by the same view (CameraView::ScreenHeight, see LodGroup).
// Until a view is published (or with no camera), nothing is reduced.
//
// Radii and margins are world units on the ground plane, sized for a follow camera about 13
// units from what it looks at with a 60 degree view: 18 covers most of the screen, 36 reaches
// beyond the corners of a 21:9 screen.
#include "platform/core/CameraView.h"
#include "platform/core/SceneSystem.h"

namespace ts {

class ViewDetail : public SceneSystem {
 public:
  static constexpr float kPoseRadius = 36.0f;       ///< units from the focus
  static constexpr float kAvoidanceRadius = 18.0f;  ///< units from the focus
  static constexpr float kViewMargin = 3.0f;        ///< units outside the view

  explicit ViewDetail(Scene& scene) : SceneSystem(scene) {}

  // The main camera's view at the end of the frame (a default view: no camera).
  void Publish(const CameraView& view) { view_ = view; }
  const CameraView& View() const { return view_; }

 private:
  CameraView view_;
};

}  // namespace ts
