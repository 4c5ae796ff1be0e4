/*
 * Animates local scale through a per-scene list of tweens. The static calls find the target's
 * scene and add or end entries there; Update then advances each entry and writes the scale.
 * Clearing an entry's target is what ends it: the entry stays in place, so indices hold during
 * callbacks, and Update erases it after its loop.
 */
#include "platform/core/Tweens.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace ts {

float Tweens::EaseOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float c4 = (2 * kPi) / 3;
  // Overshoots before settling: at t = 0.15 the sine is 1, giving 2^-1.5 + 1, about 1.35.
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
}

Tweens::Tween Tweens::Replace(GameObject* target, Tween::Kind kind) {
  // A new tween of the same kind on the same object ends the running one and starts from its
  // rest scale, never from a swollen or shrunken one.
  Tween tw;
  tw.kind = kind;
  tw.target = Ref<GameObject>(target);
  tw.base = target->transform().LocalScale();
  for (auto& t : tweens_)
    if (t.target.get() == target && t.kind == kind) {
      // The current local scale may be mid-animation here, so the rest scale comes from the entry
      // being replaced.
      tw.base = t.base;
      t.target = nullptr;
    }
  return tw;
}

void Tweens::PunchScale(GameObject* target, Vec3 amount, float time) {
  if (!target || !target->GetScene()) return;
  Tweens& sys = target->GetScene()->System<Tweens>();
  Tween tw = sys.Replace(target, Tween::Kind::Punch);
  tw.amount = amount;
  tw.time = time;
  sys.tweens_.push_back(std::move(tw));
}

void Tweens::ScaleFrom(GameObject* target, Vec3 from, float time, Component* callbacks,
                       std::string onStart, std::string onComplete) {
  if (!target || !target->GetScene()) return;
  Tweens& sys = target->GetScene()->System<Tweens>();
  Tween tw = sys.Replace(target, Tween::Kind::ScaleFrom);
  tw.amount = from;
  tw.time = time;
  tw.callbacks = Ref<Component>(callbacks);
  tw.onStart = std::move(onStart);
  tw.onComplete = std::move(onComplete);
  // Must follow Replace, which reads the current local scale as the rest scale; set earlier,
  // `from` would become the scale to return to.
  target->transform().SetLocalScale(from);
  sys.tweens_.push_back(std::move(tw));
}

void Tweens::Stop(GameObject* target) {
  if (!target || !target->GetScene()) return;
  if (Tweens* sys = target->GetScene()->FindSystem<Tweens>())
    for (auto& t : sys->tweens_)
      if (t.target.get() == target) {
        target->transform().SetLocalScale(t.base);
        t.target = nullptr;
      }
}

bool Tweens::IsTweening(const GameObject* target) {
  if (!target || !target->GetScene()) return false;
  if (Tweens* sys = target->GetScene()->FindSystem<Tweens>())
    for (auto& t : sys->tweens_)
      if (t.target.get() == target) return true;
  return false;
}

void Tweens::Update(float dt) {
  // Callbacks may start new tweens; work on a snapshot of the count.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    GameObject* g = tweens_[i].target.get();
    if (!g) continue;
    if (!tweens_[i].started) {
      tweens_[i].started = true;
      if (!tweens_[i].onStart.empty())
        if (Component* c = tweens_[i].callbacks.get()) c->CallMethod(tweens_[i].onStart);
      g = tweens_[i].target.get();
      if (!g) continue;
    }
    // Taken only after onStart has run, since that call may add tweens and reallocate the list.
    Tween& t = tweens_[i];
    t.elapsed += dt;
    // A time of zero or less completes on the first update.
    float u = t.time > 0 ? Clamp01(t.elapsed / t.time) : 1.0f;
    if (t.kind == Tween::Kind::Punch) {
      // Damped spring: swells to base + amount and oscillates back to rest.
      float s = std::sin(u * kPi * 3.0f) * (1.0f - u);
      // At u = 0.5 the sine is -1 and the damping 0.5, so the object sits at base - amount / 2.
      g->transform().SetLocalScale(t.base + t.amount * s);
    } else {
      float e = EaseOutElastic(u);
      g->transform().SetLocalScale(t.amount + (t.base - t.amount) * e);
    }
    if (u >= 1.0f) {
      g->transform().SetLocalScale(t.base);
      Ref<Component> cb = t.callbacks;
      std::string done = t.onComplete;
      // Ended before the callback, with the rest scale already restored, so onComplete can start
      // the same kind of tween again from a correct base.
      tweens_[i].target = nullptr;
      if (!done.empty())
        if (Component* c = cb.get()) c->CallMethod(done);
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
}

}  // namespace ts
