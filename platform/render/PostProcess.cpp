/*
 * Picks the colour grade from the main camera's object and lists its values for reflection.
 */
#include "platform/render/PostProcess.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace ts {

PostProcess* PostProcess::Current() {
  Camera* cam = Camera::Main();
  if (!cam) return nullptr;
  // With several on one object, the first active and enabled one wins.
  for (PostProcess* p : cam->gameObject()->GetComponents<PostProcess>())
    if (p->IsActiveAndEnabled()) return p;
  return nullptr;
}

void PostProcess::Reflect(Fields& f) {
  f("desaturation", desaturation);
  f("vignette", vignette);
  f("tint", tint);
}

}  // namespace ts
