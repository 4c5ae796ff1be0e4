/*
 * Builds the camera in two levels, a rig that holds the position and aim and a camera under it
 * that is given no offset of its own, then hangs the fireworks under the camera.
 */
#include "content/hero/HeroCamera.h"

#include "combat/Hero.h"
#include "content/hero/HeroEffects.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "services/CameraShake.h"

namespace ts {

Camera* HeroCamera::Create(Scene& scene, Vec3 target) {
  GameObject* rig = scene.CreateObject(RIG_NAME);
  rig->transform().SetPosition(target + Hero::CAMERA_OFFSET);
  // Must follow SetPosition, since the direction to the target depends on where the rig stands.
  rig->transform().LookAt(target);
  GameObject* g = scene.CreateObject(NAME, &rig->transform());
  g->SetTag("MainCamera");
  auto* camera = g->AddComponent<Camera>();
  camera->fieldOfView = FIELD_OF_VIEW;
  camera->nearClipPlane = 0.5f;
  camera->farClipPlane = 200.0f;
  camera->clearColor = CLEAR_COLOR;
  g->AddComponent<CameraShake>()->SetEnabled(false);
  // Child 0: the fireworks.
  GameObject* holder = scene.CreateObject(FIREWORKS_NAME, &g->transform());
  HeroEffects::AddFireworks(scene, *holder);
  return camera;
}

}  // namespace ts
