#include "content/hero/MoonLight.h"

#include "platform/core/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace ts {

Light* MoonLight::Create(Scene& scene) {
  GameObject* g = scene.CreateObject(NAME);
  // High and from the front left of the follow camera, so walls cast short shadows towards it
  // and their lit tops and faces show.
  g->transform().SetRotation(Quat::Euler(55, 150, 0));
  auto* moon = g->AddComponent<Light>();
  moon->color = {0.78f, 0.85f, 1.0f, 1};
  moon->intensity = 1.0f;
  moon->shadows = true;
  moon->shadowStrength = 0.7f;

  RenderSettings& settings = RenderSettings::Of(scene);
  settings.ambientColor = {0.30f, 0.33f, 0.45f, 1};
  settings.fogDensity = 0.012f;
  settings.shadowDistance = 40.0f;
  return moon;
}

}  // namespace ts
