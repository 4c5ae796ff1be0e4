#pragma once
// A perspective camera looking along its object's forward (+z) axis, with its up (+y) as the
// screen's up. The renderer draws the main camera's view to the whole screen.
//
// Screen points are pixels of the Screen with the origin at the top-left and y down, as the
// input layer reports them. Both conversions use only the Screen size and the transform, so they
// work the same in a window and headless.
//
// Cost: the matrices are computed on each call (a few dozen flops); Main() walks the enabled
// cameras of the active and persistent scenes (a handful).
#include <cstddef>

#include "platform/core/CameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Ray.h"

namespace ts {

class RenderSystem;

class Camera : public Component {
  TS_COMPONENT(Camera)

 public:
  float fieldOfView = 60;                    ///< vertical, degrees, between 0 and 180
  float nearClipPlane = 0.3f;                ///< world units from the camera, > 0
  float farClipPlane = 1000;                 ///< world units from the camera, > nearClipPlane
  Color clearColor{0.04f, 0.05f, 0.08f, 1};  // also the colour the fog fades to

  // The enabled camera of an active object tagged "MainCamera", else the first enabled camera;
  // the active scene is searched before the one kept across loads. nullptr when there is none.
  static Camera* Main();

  float Aspect() const;
  // World → camera space (camera at the origin looking down −z, GL convention).
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // What this camera sees, for the level-of-detail policies (its focus on the ground y = 0).
  CameraView View() const;

  // The ray from the near plane through the screen point, direction normalised.
  Ray ScreenPointToRay(Vec2 screenPx) const;
  // x, y: screen pixels; z: distance in front of the camera along its forward axis, in world
  // units (negative behind the camera, where x and y are mirrored and should not be used).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The inverse: the point at distance z in front of the camera under the screen point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  void Reflect(Fields& f) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  // Where the scene's RenderSystem lists this component (nullptr: not registered).
  RenderSystem* renderSystem_ = nullptr;
  size_t renderIndex_ = 0;
};

}  // namespace ts
