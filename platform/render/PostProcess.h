#pragma once
// A full-screen colour grade on the main camera (the killing-spree look): the frame is drained
// of colour, tinted and darkened towards the edges. Switch it with SetEnabled; while it is off
// (or not on the main camera's object) the frame is drawn straight to the screen with no extra
// pass. A scene that wants it off at the start adds it and switches it off. Cost: while on,
// the frame is drawn into an off-screen target and copied through one full-screen pass.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class PostProcess : public Component {
  TS_COMPONENT(PostProcess)

 public:
  float desaturation = 0.75f;             ///< 0: full colour … 1: grey
  float vignette = 0.55f;                 ///< 0: none … 1: black corners
  Color tint{1.0f, 0.45f, 0.40f, 0.35f};  ///< RGB 0–1, multiplied in with strength `a` (0–1)

  // The grade the renderer applies this frame: on the main camera's object, active and enabled.
  static PostProcess* Current();

  void Reflect(Fields& f) override;
};

}  // namespace ts
