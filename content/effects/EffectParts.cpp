/*
 * Gives a bare object a particle system with its own material, and optionally the settings that
 * make it play once and go.
 */
#include "content/effects/EffectParts.h"

#include "ui/OneShotParticles.h"

namespace ts {

ParticleSystem* EffectParts::Add(GameObject* g, Material::Blend blend) {
  ParticleSystem* p = g->AddComponent<ParticleSystem>();
  // A new material per call, so setting the blend below cannot alter another effect.
  MaterialPtr m = Material::Create(Material::Kind::Particle, Color::White(), nullptr, g->Name());
  m->blend = blend;
  p->material = m;
  return p;
}

ParticleSystem* EffectParts::OneShot(GameObject* g, Material::Blend blend) {
  ParticleSystem* p = Add(g, blend);
  p->playOnAwake = true;
  p->loop = false;
  p->stopAction = ParticleSystem::StopAction::Destroy;
  g->AddComponent<OneShotParticles>();
  return p;
}

GameObject* EffectParts::EmptyRoot(Scene& store, std::string_view name) {
  // The first root of that name decides: if it has components, later namesakes are not tried.
  for (GameObject* root : store.Roots())
    if (root->Name() == name) return root->Components().empty() ? root : nullptr;
  return nullptr;
}

}  // namespace ts
