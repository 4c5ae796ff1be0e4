#include "content/enemies/EnemyEffects.h"

#include "content/effects/EffectParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace ts {

namespace {

using PS = ParticleSystem;

// A root of the store with this name and no components yet, or none.

// A sickly green glow rising from the grave for the second before a zombie climbs out.
void SpawnerWarning(GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 1.0f;
  p->burstCount = 6;
  p->emissionRate = 40;
  p->startLifetime = {0.6f, 0.9f};
  p->startSpeed = {0.6f, 1.4f};
  p->startSize = {0.25f, 0.45f};
  p->sizeOverLifeEnd = 0.3f;
  p->startColor = {0.55f, 1.0f, 0.35f, 0.9f};
  p->endColor = {0.2f, 0.6f, 0.1f, 0};
  p->shape = PS::Shape::Cone;
  p->shapeRadius = 0.7f;
  p->coneAngle = 12;
}

// Clods of earth thrown up where a zombie rises or a bullet strikes a tomb.
void SpawnParticles(GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Alpha);
  p->duration = 0.2f;
  p->burstCount = 24;
  p->startLifetime = {0.5f, 0.9f};
  p->startSpeed = {1.5f, 3.5f};
  p->startSize = {0.12f, 0.28f};
  p->startColor = {0.36f, 0.27f, 0.18f, 1};
  p->endColor = {0.3f, 0.22f, 0.15f, 0};
  p->gravityModifier = 1;
  p->shape = PS::Shape::Cone;
  p->shapeRadius = 0.5f;
  p->coneAngle = 35;
}

// Stone chips and dust of a shattered gravestone.
void DestroyedParticles(GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Alpha);
  p->duration = 0.3f;
  p->burstCount = 40;
  p->startLifetime = {0.8f, 1.4f};
  p->startSpeed = {2.0f, 5.0f};
  p->startSize = {0.18f, 0.45f};
  p->sizeOverLifeEnd = 1.6f;
  p->startColor = {0.6f, 0.6f, 0.58f, 1};
  p->endColor = {0.5f, 0.5f, 0.48f, 0};
  p->gravityModifier = 0.8f;
  p->shape = PS::Shape::Sphere;
  p->shapeRadius = 0.4f;
}

}  // namespace

void EnemyEffects::Dress(Scene& store, std::string_view spawnerWarning,
                         std::string_view spawnParticles, std::string_view destroyedParticles) {
  if (GameObject* g = EffectParts::EmptyRoot(store, spawnerWarning)) SpawnerWarning(g);
  if (GameObject* g = EffectParts::EmptyRoot(store, spawnParticles)) SpawnParticles(g);
  if (GameObject* g = EffectParts::EmptyRoot(store, destroyedParticles)) DestroyedParticles(g);
}

GameObject* EnemyEffects::BuildDeathParticles(Scene& store) {
  // A spray of blood from the falling body.
  GameObject* g = store.CreateObject(DEATH_PARTICLES);
  PS* p = EffectParts::OneShot(g, Material::Blend::Alpha);
  p->duration = 0.2f;
  p->burstCount = 30;
  p->startLifetime = {0.5f, 1.0f};
  p->startSpeed = {1.0f, 3.0f};
  p->startSize = {0.12f, 0.25f};
  p->startColor = {0.55f, 0.03f, 0.03f, 1};
  p->endColor = {0.3f, 0.02f, 0.02f, 0};
  p->gravityModifier = 1.5f;
  p->shape = PS::Shape::Cone;
  p->shapeRadius = 0.3f;
  p->coneAngle = 40;
  return g;
}

}  // namespace ts
