#pragma once
// Jolts the camera for a short time. A caller starts a shake by enabling the component and
// setting shakeDuration; when the time has run out the rest pose is restored and the component
// disables itself, so the next shake captures the pose again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ts {

class CameraShake : public Component {
  TS_COMPONENT(CameraShake)

 public:
  enum class ShakeType { Random = 0, Rotate = 1 };

  ShakeType shakeType = ShakeType::Random;
  Ref<GameObject> camTransform;  // the object whose transform shakes; this one when unset
  float shakeDuration = 0;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;

  void Shake1();
  void Shake2();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void Reflect(Fields& f) override;

 private:
  Transform* Target() const;
  Vec3 originalPos;
  Quat originalRot;
};

}  // namespace ts
