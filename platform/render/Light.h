#pragma once
// The directional light (sun or moon): shines along its object's forward axis. The renderer uses
// one: the first enabled light of the active scene, else of the scene kept across loads. The
// ambient light is a scene setting (RenderSettings::ambientColor).
#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class RenderSystem;

class Light : public Component {
  TS_COMPONENT(Light)

 public:
  Color color{0.80f, 0.85f, 1.0f, 1};  ///< RGB, each 0–1; alpha unused
  float intensity = 1;                 ///< multiplies `color`; 0 = no direct light, ≥ 0
  bool shadows = true;                 ///< casts the shadow map (one per frame, for this light)
  float shadowStrength = 0.75f;  ///< 0 shadows invisible … 1 shadowed surfaces get only ambient

  // The light the renderer uses (see above); nullptr when there is none.
  static Light* Main();
  Vec3 Direction() const;  // unit vector the light travels along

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
