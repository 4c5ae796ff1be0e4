#pragma once
// Scale tweens in game time: a punch (the object swells by an amount and springs back) and a
// scale-from (the object grows from a scale to its own with an elastic ease-out, calling
// operations by name on a component when it starts and when it completes). Times in seconds of
// game time; amounts and scales are local-scale factors. One tween of each kind per object: a new
// one replaces the running one and starts from the object's rest scale.
// Cost: a few dozen operations per running tween and frame; starting one walks the running ones.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace ts {

class Tweens : public SceneSystem {
 public:
  explicit Tweens(Scene& scene) : SceneSystem(scene) {}
  int Order() const override { return 30; }

  static void PunchScale(GameObject* target, Vec3 amount, float time);
  // `callbacks` receives the operations named onStart / onComplete (empty names: none).
  static void ScaleFrom(GameObject* target, Vec3 from, float time, Component* callbacks = nullptr,
                        std::string onStart = {}, std::string onComplete = {});
  static void Stop(GameObject* target);
  static bool IsTweening(const GameObject* target);

  static float EaseOutElastic(float t);

  void Update(float dt) override;
  size_t Count() const { return tweens_.size(); }

 private:
  struct Tween {
    enum class Kind { Punch, ScaleFrom } kind = Kind::Punch;
    Ref<GameObject> target;
    Vec3 base;
    Vec3 amount;  // punch amount, or the start scale
    float time = 0;
    float elapsed = 0;
    Ref<Component> callbacks;
    std::string onStart, onComplete;
    bool started = false;
  };
  // A new tween of `kind` on `target`, ending the one of that kind already running on it.
  Tween Replace(GameObject* target, Tween::Kind kind);

  std::vector<Tween> tweens_;
};

}  // namespace ts
