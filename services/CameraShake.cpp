/*
 * Shakes by placing the transform at random offsets from a captured rest pose, never from the last
 * offset, so the jolts do not drift. OnEnable captures the pose, Update applies one jolt per frame
 * while shakeDuration is positive, and the first update after that restores the pose and disables
 * the component.
 */
#include "services/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace ts {

Transform* CameraShake::Target() const {
  GameObject* g = camTransform.get();
  return g ? &g->transform() : &transform();
}

void CameraShake::Awake() {
  if (!camTransform) camTransform = gameObject();
}

void CameraShake::OnEnable() {
  originalPos = Target()->LocalPosition();
  originalRot = Target()->Rotation();
}

void CameraShake::Update() {
  // Time runs down inside Shake1 and Shake2 at decreaseFactor: a shakeDuration of 1 with a factor
  // of 2 lasts half a second.
  if (shakeDuration > 0) {
    if (shakeType == ShakeType::Random)
      Shake1();
    else if (shakeType == ShakeType::Rotate)
      Shake2();
    return;
  }
  shakeDuration = 0;
  Target()->SetLocalPosition(originalPos);
  Target()->SetRotation(originalRot);
  SetEnabled(false);
}

void CameraShake::Shake1() {
  Target()->SetLocalPosition(originalPos + Random::InsideUnitSphere() * shakeAmount);
  shakeDuration -= Time::DeltaTime() * decreaseFactor;
}

void CameraShake::Shake2() {
  // Acts on this component's own transform, around the rest position in its parent's space (the
  // world's for a camera without a parent), so a camera on a moving rig keeps following.
  transform().SetLocalPosition(originalPos + Random::InsideUnitSphere() * shakeAmount);
  float r1 = Random::Range(-shakeAmount, shakeAmount);
  float r2 = Random::Range(-shakeAmount, shakeAmount);
  float r3 = Random::Range(-shakeAmount, shakeAmount);
  float r4 = Random::Range(-shakeAmount, shakeAmount);
  // With shakeAmount 0.7 each component moves by at most 0.14. The sum is no longer of unit
  // length, hence the Normalized call below.
  Quat q(originalRot.x + r1 * 0.2f, originalRot.y + r2 * 0.2f, originalRot.z + r3 * 0.2f,
         originalRot.w + r4 * 0.2f);
  transform().SetRotation(q.Normalized());
  // The strength fades along with the time here, while Shake1 keeps it constant.
  shakeAmount -= Time::DeltaTime() * decreaseFactor;
  shakeDuration -= Time::DeltaTime() * decreaseFactor;
}

void CameraShake::Reflect(Fields& f) {
  f("shakeType", shakeType);
  f("camTransform", camTransform);
  f("shakeDuration", shakeDuration);
  f("shakeAmount", shakeAmount);
  f("decreaseFactor", decreaseFactor);
  f.method("Shake1", &CameraShake::Shake1);
  f.method("Shake2", &CameraShake::Shake2);
}

}  // namespace ts
