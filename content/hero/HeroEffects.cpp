/*
 * Fills in the look of the hero's effects. Dress finds the four press templates in the store by
 * name and passes each one that is still bare to its own function, which puts a self-removing
 * system on the root and, for the tap and the attack, a second system on a child. AddFireworks
 * instead creates its objects itself, under a holder it is given, and leaves them switched off for
 * reuse.
 */
#include "content/hero/HeroEffects.h"

#include <string>
#include <string_view>

#include "content/effects/EffectParts.h"
#include "content/templates/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace ts {

namespace {

using PS = ParticleSystem;

// A child effect that only fades; the root removes the whole effect.
PS* Part(GameObject* root, const char* name, Material::Blend blend) {
  // Created in the root's own scene and beneath it, so that the part belongs to the template. It
  // uses Add rather than OneShot, so the child gets no destroy action or OneShotParticles of its
  // own.
  GameObject* g = root->GetScene()->CreateObject(name, &root->transform());
  PS* p = EffectParts::Add(g, blend);
  p->playOnAwake = true;
  p->loop = false;
  return p;
}

// A pale ring that widens where the press landed, with a few motes drifting up.
void DressTap(GameObject* g) {
  PS* ring = EffectParts::OneShot(g, Material::Blend::Additive);
  ring->duration = 0.05f;
  ring->burstCount = 1;
  // Equal bounds leave nothing to chance, and with zero speed the single particle stays where the
  // press landed for its 0.45 seconds.
  ring->startLifetime = {0.45f, 0.45f};
  ring->startSpeed = {0, 0};
  ring->startSize = {0.5f, 0.5f};
  ring->sizeOverLifeEnd = 4.0f;
  ring->startColor = {0.55f, 1.0f, 0.85f, 0.9f};
  // Alpha 0 at the end lets the particle fade out rather than vanish at once; the other effects
  // here end the same way.
  ring->endColor = {0.3f, 0.8f, 1.0f, 0};
  ring->shape = PS::Shape::Point;
  PS* motes = Part(g, "Motes", Material::Blend::Additive);
  motes->duration = 0.05f;
  motes->burstCount = 10;
  motes->startLifetime = {0.3f, 0.6f};
  motes->startSpeed = {0.8f, 1.8f};
  motes->startSize = {0.08f, 0.14f};
  motes->startColor = {0.7f, 1.0f, 0.9f, 1};
  motes->endColor = {0.3f, 0.8f, 1.0f, 0};
  motes->shape = PS::Shape::Cone;
  motes->shapeRadius = 0.4f;
  motes->coneAngle = 30;
}

// A red flare over the target, with sparks bursting out of it.
void DressAttack(GameObject* g) {
  PS* flare = EffectParts::OneShot(g, Material::Blend::Additive);
  flare->duration = 0.05f;
  flare->burstCount = 1;
  flare->startLifetime = {0.4f, 0.4f};
  flare->startSpeed = {0, 0};
  flare->startSize = {1.4f, 1.4f};
  // Below 1, so the flare shrinks as it fades, where the tap's ring, at 4, grows.
  flare->sizeOverLifeEnd = 0.3f;
  flare->startColor = {1.0f, 0.25f, 0.15f, 1};
  flare->endColor = {1.0f, 0.1f, 0.05f, 0};
  flare->shape = PS::Shape::Point;
  PS* sparks = Part(g, "Sparks", Material::Blend::Additive);
  sparks->duration = 0.05f;
  sparks->burstCount = 16;
  sparks->startLifetime = {0.25f, 0.45f};
  sparks->startSpeed = {2.0f, 4.0f};
  sparks->startSize = {0.1f, 0.18f};
  sparks->startColor = {1.0f, 0.55f, 0.2f, 1};
  sparks->endColor = {1.0f, 0.1f, 0.05f, 0};
  sparks->shape = PS::Shape::Sphere;
  sparks->shapeRadius = 0.1f;
}

// A dull grey puff that sinks: the hero cannot see that one.
void DressUnreachable(GameObject* g) {
  PS* puff = EffectParts::OneShot(g, Material::Blend::Alpha);
  puff->duration = 0.1f;
  puff->burstCount = 12;
  puff->startLifetime = {0.5f, 0.8f};
  puff->startSpeed = {0.3f, 0.9f};
  puff->startSize = {0.35f, 0.55f};
  puff->sizeOverLifeEnd = 1.6f;
  puff->startColor = {0.55f, 0.58f, 0.65f, 0.85f};
  puff->endColor = {0.35f, 0.37f, 0.42f, 0};
  // A slight pull downward, in contrast to the negative value that lifts the healing sparkles.
  puff->gravityModifier = 0.15f;
  puff->shape = PS::Shape::Sphere;
  puff->shapeRadius = 0.3f;
}

// Green sparkles rising around the hero.
void DressHealing(GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 0.6f;
  p->burstCount = 10;
  // On top of the burst of 10, 40 a second for 0.6 seconds adds about 24, so one healing shows
  // some 34 sparkles.
  p->emissionRate = 40;
  p->startLifetime = {0.6f, 1.0f};
  p->startSpeed = {0.5f, 1.2f};
  p->startSize = {0.12f, 0.22f};
  p->startColor = {0.45f, 1.0f, 0.45f, 1};
  p->endColor = {0.9f, 1.0f, 0.6f, 0};
  // Negative gravity makes them rise; the sphere shape alone would send them out in every
  // direction.
  p->gravityModifier = -0.1f;
  p->shape = PS::Shape::Sphere;
  p->shapeRadius = 0.8f;
}

// One colour per firework, picked by its index. If FIREWORK_COUNT grows, this still compiles with
// the extra entries value-initialised, so add colours along with it; if it shrinks, the surplus
// entries stop the build.
constexpr Color kFireworkColors[HeroEffects::FIREWORK_COUNT] = {{1.0f, 0.35f, 0.3f, 1},
                                                                {1.0f, 0.85f, 0.35f, 1},
                                                                {0.45f, 1.0f, 0.5f, 1},
                                                                {0.45f, 0.7f, 1.0f, 1},
                                                                {0.9f, 0.5f, 1.0f, 1}};

}  // namespace

// Dressing adds components to a root, so a second call finds it no longer bare and leaves it as it
// is.
void HeroEffects::Dress(Scene& store) {
  if (GameObject* g = EffectParts::EmptyRoot(store, Templates::CLICK_PARTICLES)) DressTap(g);
  if (GameObject* g = EffectParts::EmptyRoot(store, Templates::ATTACK_PARTICLES)) DressAttack(g);
  if (GameObject* g = EffectParts::EmptyRoot(store, Templates::ENEMY_UNREACHABLE))
    DressUnreachable(g);
  if (GameObject* g = EffectParts::EmptyRoot(store, Templates::HEALING_PARTICLES))
    DressHealing(g);
}

void HeroEffects::AddFireworks(Scene& scene, GameObject& holder) {
  for (int i = 0; i < FIREWORK_COUNT; ++i) {
    GameObject* g = scene.CreateObject("Firework" + std::to_string(i), &holder.transform());
    // Spread across the upper half of the view, 10 units in front of the camera.
    const float x = -5.0f + 2.5f * static_cast<float>(i);
    // For indexes 0 to 4, x is -5, -2.5, 0, 2.5, 5 and y is 1.2, 2.4, 1.2, 2.4, 1.2. The row is
    // centred only for five fireworks; a sixth would land at 7.5.
    const float y = (i % 2 == 0) ? 1.2f : 2.4f;
    g->transform().SetLocalPosition({x, y, 10.0f});
    PS* p = EffectParts::Add(g, Material::Blend::Additive);
    // Fired by the celebration, which activates and starts it; never removed.
    p->playOnAwake = false;
    p->loop = false;
    p->stopAction = PS::StopAction::None;
    p->duration = 0.1f;
    p->burstCount = 90;
    // Leaves room for two bursts of 90 alive together, but not for three.
    p->maxParticles = 200;
    p->startLifetime = {0.8f, 1.3f};
    p->startSpeed = {3.0f, 4.5f};
    p->startSize = {0.12f, 0.2f};
    p->sizeOverLifeEnd = 0.4f;
    p->startColor = kFireworkColors[i];
    // The end colour is a copy with alpha 0, so the sparks keep their hue while they fade.
    Color end = kFireworkColors[i];
    end.a = 0;
    p->endColor = end;
    p->gravityModifier = 0.25f;
    p->shape = PS::Shape::Sphere;
    p->shapeRadius = 0.1f;
    g->SetActive(false);
  }
}

}  // namespace ts
