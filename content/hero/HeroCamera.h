#pragma once
// The main camera of a scene being built: tag "MainCamera", seen from above and behind the point
// it follows, with its shake (switched off until a hit) and, as its first child, the fireworks
// holder whose effects the level-won celebration fires. The camera sits at the origin of a rig
// object, which the hero's follow moves every frame; the shake jolts the camera within the rig,
// so a shaking camera keeps following.
#include "platform/core/Math.h"

namespace ts {

class Camera;
class Scene;

class HeroCamera {
 public:
  static constexpr const char* NAME = "MainCamera";
  static constexpr const char* RIG_NAME = "CameraRig";
  static constexpr const char* FIREWORKS_NAME = "Fireworks";
  static constexpr float FIELD_OF_VIEW = 60.0f;
  // The night sky behind everything, also the colour the fog fades to.
  static constexpr Color CLEAR_COLOR{0.035f, 0.045f, 0.08f, 1};

  // The camera looking at `target` from the hero's follow offset.
  static Camera* Create(Scene& scene, Vec3 target);
};

}  // namespace ts
