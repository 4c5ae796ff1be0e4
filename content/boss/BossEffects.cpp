/*
 * Fills three effect templates in a store scene with particle systems. Dress looks up each
 * template by name and hands the empty ones to the function that dresses that effect. Each of
 * these puts its main particle system on the template root and adds further layers as child
 * objects through Part. The functions share no state, so their order does not matter, but within
 * an effect the root has to last at least as long as its children, and the durations and lifetimes
 * are chosen together for that.
 */
#include "content/boss/BossEffects.h"

#include "content/effects/EffectParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace ts {

namespace {

using PS = ParticleSystem;

// Parented to the template root, so a layer is copied with the template and moves with it.
GameObject* Part(Scene& store, GameObject* parent, const char* name) {
  return store.CreateObject(name, &parent->transform());
}

// For the second before the jump: sparks rising from a wide ring, thickening as it nears.
void TeleportWarning(Scene& store, GameObject* g) {
  // About 10 + 90 = 100 sparks are released over the second. None lives longer than 0.8 s, so the
  // number alive climbs early on and then levels out, which is what makes the ring thicken.
  PS* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 1.0f;
  p->burstCount = 10;
  p->emissionRate = 90;
  p->startLifetime = {0.5f, 0.8f};
  p->startSpeed = {1.5f, 3.0f};
  p->startSize = {0.25f, 0.45f};
  p->sizeOverLifeEnd = 0.2f;
  p->startColor = {0.75f, 0.35f, 1.0f, 1};
  p->endColor = {0.3f, 0.1f, 0.8f, 0};
  p->shape = PS::Shape::Cone;
  p->shapeRadius = 1.8f;
  p->coneAngle = 4;
  // A glow on the ground at the centre.
  PS* glow = EffectParts::OneShot(Part(store, g, "Glow"), Material::Blend::Additive);
  // The glow emits as long as the root does but its particles live 0.4 s at most, so it is gone by
  // 1.4 s, before the root's last sparks, which live at least 0.5 s.
  glow->duration = 1.0f;
  glow->burstCount = 2;
  glow->emissionRate = 12;
  glow->startLifetime = {0.3f, 0.4f};
  glow->startSpeed = {0, 0.1f};
  glow->startSize = {2.5f, 3.0f};
  glow->startColor = {0.55f, 0.2f, 0.9f, 0.5f};
  glow->endColor = {0.3f, 0.1f, 0.6f, 0};
  glow->shape = PS::Shape::Point;
}

// The jump itself: a flash of white-violet light and a spray of sparks.
void Teleport(Scene& store, GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 0.2f;
  p->burstCount = 60;
  p->startLifetime = {0.4f, 0.8f};
  p->startSpeed = {3.0f, 7.0f};
  p->startSize = {0.2f, 0.4f};
  p->sizeOverLifeEnd = 0.1f;
  p->startColor = {0.9f, 0.75f, 1.0f, 1};
  p->endColor = {0.5f, 0.2f, 1.0f, 0};
  p->shape = PS::Shape::Sphere;
  p->shapeRadius = 0.8f;
  PS* flash = EffectParts::OneShot(Part(store, g, "Flash"), Material::Blend::Additive);
  flash->transform().SetLocalPosition({0, 2.0f, 0});
  // Flash particles are gone by 0.1 + 0.3 = 0.4 s, no later than the shortest-lived sparks of the
  // root.
  flash->duration = 0.1f;
  flash->burstCount = 3;
  flash->startLifetime = {0.2f, 0.3f};
  flash->startSpeed = {0, 0.2f};
  flash->startSize = {5.0f, 6.0f};
  flash->sizeOverLifeEnd = 1.6f;
  flash->startColor = {1.0f, 0.95f, 1.0f, 0.9f};
  flash->endColor = {0.7f, 0.4f, 1.0f, 0};
  flash->shape = PS::Shape::Point;
}

// The boss's end: a blast of fire, embers thrown high and a column of smoke.
void Death(Scene& store, GameObject* g) {
  PS* fire = EffectParts::OneShot(g, Material::Blend::Additive);
  fire->duration = 0.4f;
  fire->burstCount = 160;
  fire->emissionRate = 100;
  fire->maxParticles = 400;
  fire->startLifetime = {0.7f, 1.4f};
  fire->startSpeed = {4.0f, 11.0f};
  fire->startSize = {0.6f, 1.3f};
  fire->sizeOverLifeEnd = 2.2f;
  fire->startColor = {1.0f, 0.75f, 0.3f, 1};
  fire->endColor = {0.8f, 0.15f, 0.05f, 0};
  fire->gravityModifier = -0.1f;
  fire->shape = PS::Shape::Sphere;
  fire->shapeRadius = 1.5f;

  PS* embers = EffectParts::OneShot(Part(store, g, "Embers"), Material::Blend::Additive);
  embers->transform().SetLocalPosition({0, 1.5f, 0});
  embers->duration = 0.3f;
  embers->burstCount = 120;
  embers->startLifetime = {1.2f, 2.2f};
  embers->startSpeed = {6.0f, 14.0f};
  embers->startSize = {0.12f, 0.25f};
  embers->startColor = {1.0f, 0.9f, 0.5f, 1};
  embers->endColor = {1.0f, 0.3f, 0.05f, 0};
  embers->gravityModifier = 0.9f;
  embers->shape = PS::Shape::Cone;
  embers->coneAngle = 55;
  embers->shapeRadius = 0.8f;

  // Alpha blending, unlike the other layers: additive blending can only brighten what is behind
  // it, so dark smoke would hardly show.
  PS* smoke = EffectParts::OneShot(Part(store, g, "Smoke"), Material::Blend::Alpha);
  smoke->transform().SetLocalPosition({0, 0.5f, 0});
  smoke->duration = 1.2f;
  smoke->burstCount = 20;
  smoke->emissionRate = 30;
  smoke->startLifetime = {1.5f, 2.2f};
  smoke->startSpeed = {1.0f, 2.5f};
  smoke->startSize = {1.2f, 2.0f};
  smoke->sizeOverLifeEnd = 2.5f;
  smoke->startColor = {0.15f, 0.13f, 0.12f, 0.7f};
  smoke->endColor = {0.25f, 0.23f, 0.22f, 0};
  smoke->shape = PS::Shape::Cone;
  smoke->coneAngle = 20;
  smoke->shapeRadius = 1.5f;
  // The root outlives its parts: it stops only when its own particles are gone, so give it the
  // longest life.
  fire->duration = smoke->duration + smoke->startLifetime.max - fire->startLifetime.max;
  // The line above makes the duration 1.2 + 2.2 - 1.4 = 2.0 s, so the last flames can live until
  // 3.4 s, the same moment as the last smoke. At the lower rate those 2 s add about 40 particles
  // to the burst of 160, well under the cap of 400.
  fire->emissionRate = 20;
}

}  // namespace

void BossEffects::Dress(Scene& store, std::string_view teleportWarning, std::string_view teleport,
                        std::string_view death) {
  // A null root means there is nothing to dress under that name, and the effect is skipped without
  // touching the others.
  if (GameObject* g = EffectParts::EmptyRoot(store, teleportWarning)) TeleportWarning(store, g);
  if (GameObject* g = EffectParts::EmptyRoot(store, teleport)) Teleport(store, g);
  if (GameObject* g = EffectParts::EmptyRoot(store, death)) Death(store, g);
}

}  // namespace ts
