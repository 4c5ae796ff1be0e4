/*
 * Keeps enabled lights listed in their scene's RenderSystem and picks the one that lights a frame.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"

namespace ts {

Light* Light::Main() {
  for (Scene* s : SceneManager::Loaded())
    if (auto* sys = s->FindSystem<RenderSystem>()) {
      Light* first = nullptr;
      // The lowest slot wins, whatever the list's order: slots 7 and 3 give 3.
      for (Light* l : sys->Lights())
        if (!first || l->Id().slot < first->Id().slot) first = l;
      if (first) return first;
    }
  return nullptr;
}

Vec3 Light::Direction() const {
  Vec3 d = transform().Forward().Normalized();
  // A zero vector could not aim the shadow view, so straight down replaces it.
  return d.SqrLength() > 0 ? d : Vec3{0, -1, 0};
}

void Light::Reflect(Fields& f) {
  f("color", color);
  f("intensity", intensity);
  f("shadows", shadows);
  f("shadowStrength", shadowStrength);
}

void Light::OnEnable() {
  if (Scene* s = GetScene()) s->System<RenderSystem>().Add(this);
}

void Light::OnDisable() {
  // Null when no system holds the light.
  if (renderSystem_) renderSystem_->Remove(this);
}

}  // namespace ts
