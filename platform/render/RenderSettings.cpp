/*
 * Reaches the settings stored in a scene's RenderSystem.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderSystem.h"

namespace ts {

RenderSettings& RenderSettings::Of(Scene& scene) {
  return scene.System<RenderSystem>().settings;
}

RenderSettings& RenderSettings::Active() {
  if (Scene* s = SceneManager::Active()) return Of(*s);
  // Shared by every call without an active scene, so a value written here persists.
  static RenderSettings defaults;
  return defaults;
}

}  // namespace ts
