#include "content/combat/CombatTemplates.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "combat/Bullet.h"
#include "combat/Grenade.h"
#include "content/audio/SoundNames.h"
#include "content/effects/EffectParts.h"
#include "content/models/MeshBuilder.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ts {

namespace {

using PS = ParticleSystem;

// Layers the bullet and grenade rules refer to, where the other content puts them.
constexpr int kPreferredBulletLayer = 12;
constexpr int kPreferredGrenadeLayer = 13;

GameObject* Root(std::string_view name) {
  return Templates::Find(name);
}

// A short star of yellow fire at the muzzle.
void DressMuzzleFlash(GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 0.05f;
  p->burstCount = 8;
  p->startLifetime = {0.05f, 0.1f};
  p->startSpeed = {1.5f, 4.0f};
  p->startSize = {0.25f, 0.4f};
  p->sizeOverLifeEnd = 0.4f;
  p->startColor = {1.0f, 0.9f, 0.45f, 1};
  p->endColor = {1.0f, 0.5f, 0.1f, 0};
  p->shape = PS::Shape::Sphere;
  p->shapeRadius = 0.05f;
}

// Sparks and dust where a bullet strikes.
void DressHit(GameObject* g) {
  PS* p = EffectParts::OneShot(g, Material::Blend::Additive);
  p->duration = 0.1f;
  p->burstCount = 12;
  p->startLifetime = {0.15f, 0.35f};
  p->startSpeed = {1.5f, 4.0f};
  p->startSize = {0.06f, 0.14f};
  p->sizeOverLifeEnd = 0.3f;
  p->startColor = {1.0f, 0.75f, 0.3f, 1};
  p->endColor = {0.8f, 0.3f, 0.1f, 0};
  p->gravityModifier = 0.6f;
  p->shape = PS::Shape::Sphere;
  p->shapeRadius = 0.1f;
}

// A fireball that swells and darkens into smoke, with the blast's bang.
void DressExplosion(GameObject* g) {
  PS* fire = EffectParts::OneShot(g, Material::Blend::Additive);
  fire->duration = 0.2f;
  fire->burstCount = 60;
  fire->startLifetime = {0.4f, 0.8f};
  fire->startSpeed = {2.5f, 7.0f};
  fire->startSize = {0.6f, 1.2f};
  fire->sizeOverLifeEnd = 2.2f;
  fire->startColor = {1.0f, 0.7f, 0.25f, 1};
  fire->endColor = {0.35f, 0.1f, 0.02f, 0};
  fire->shape = PS::Shape::Sphere;
  fire->shapeRadius = 0.5f;
  fire->maxParticles = 120;

  GameObject* smokeObject = Templates::Store().CreateObject("Smoke", &g->transform());
  PS* smoke = EffectParts::OneShot(smokeObject, Material::Blend::Alpha);
  smoke->duration = 0.3f;
  smoke->burstCount = 25;
  smoke->startLifetime = {0.9f, 1.4f};
  smoke->startSpeed = {0.8f, 2.0f};
  smoke->startSize = {0.8f, 1.4f};
  smoke->sizeOverLifeEnd = 2.5f;
  smoke->startColor = {0.22f, 0.2f, 0.18f, 0.8f};
  smoke->endColor = {0.3f, 0.3f, 0.3f, 0};
  smoke->gravityModifier = -0.15f;  // rises
  smoke->shape = PS::Shape::Sphere;
  smoke->shapeRadius = 0.6f;
  // The child removes only itself; the root removes the whole effect once its fire is out.
  smoke->stopAction = PS::StopAction::None;

  if (AudioClips::Has(SoundNames::EXPLOSION)) {
    AudioSource* bang = g->AddComponent<AudioSource>();
    bang->SetClip(AudioClips::Load(SoundNames::EXPLOSION));
    bang->playOnAwake = true;
  }
}

void BuildBullet(Scene& store) {
  GameObject* g = store.CreateObject(CombatTemplates::BULLET);
  g->SetTag("Bullet");
  g->SetLayer(CombatTemplates::EnsureLayer(CombatTemplates::BULLET_LAYER));
  Bullet* bullet = g->AddComponent<Bullet>();
  Rigidbody* rb = g->AddComponent<Rigidbody>();
  // The push at activation acts for one physics step: the mass sets the muzzle speed.
  rb->mass = bullet->m_force * Time::FixedDeltaTime() / CombatTemplates::BULLET_SPEED;
  rb->useGravity = false;
  rb->drag = 0;
  auto* trigger = g->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = CombatTemplates::BULLET_RADIUS;
  // A glowing tracer along the flight.
  static const MeshPtr mesh =
      MeshBuilder("Combat/Tracer").Box({0.06f, 0.06f, 0.4f}, Color::White()).Build();
  static const MaterialPtr material =
      Material::Create(Material::Kind::Unlit, {1.0f, 0.85f, 0.35f, 1}, nullptr, "Tracer");
  MeshRenderer* r = g->AddComponent<MeshRenderer>(mesh, material);
  r->castShadows = false;
  r->receiveShadows = false;
  bullet->m_rb = rb;
  g->SetActive(false);
}

void BuildGrenade(Scene& store) {
  GameObject* g = store.CreateObject(CombatTemplates::GRENADE);
  g->SetLayer(CombatTemplates::EnsureLayer(CombatTemplates::GRENADE_LAYER));
  Rigidbody* rb = g->AddComponent<Rigidbody>();
  rb->mass = CombatTemplates::GRENADE_MASS;
  rb->drag = 0.4f;
  rb->angularDrag = 1.0f;
  auto* body = g->AddComponent<SphereCollider>();
  body->radius = CombatTemplates::GRENADE_RADIUS;
  body->material.bounciness = 0.35f;
  body->material.friction = 0.8f;
  auto* blast = g->AddComponent<SphereCollider>();
  blast->isTrigger = true;
  blast->radius = CombatTemplates::GRENADE_BLAST_RADIUS;
  g->AddComponent<Grenade>();
  // A dark olive egg with a lever on top.
  static const MeshPtr mesh =
      MeshBuilder("Combat/Grenade")
          .Sphere(CombatTemplates::GRENADE_RADIUS, 10, 6, {0.25f, 0.3f, 0.16f, 1})
          .Box({0.05f, 0.06f, 0.12f}, {0.55f, 0.55f, 0.5f, 1},
               Mat4::TRS({0, CombatTemplates::GRENADE_RADIUS, 0}, Quat::Identity(), Vec3::One()))
          .Build();
  g->AddComponent<MeshRenderer>(mesh, nullptr);
}

}  // namespace

int CombatTemplates::EnsureLayer(const char* name) {
  const int preferred =
      std::string_view(name) == BULLET_LAYER ? kPreferredBulletLayer : kPreferredGrenadeLayer;
  return std::max(0, Layers::Ensure(name, preferred));
}

void CombatTemplates::ApplyLayerRules() {
  const int bullet = EnsureLayer(BULLET_LAYER);
  const int grenade = EnsureLayer(GRENADE_LAYER);
  // A bullet reaching a zombie's tap target (larger than its body) would otherwise end there
  // without harming it.
  if (int tap = Layers::NameToLayer("EnemyTap"); tap >= 0)
    Physics::IgnoreLayerCollision(bullet, tap);
  Physics::IgnoreLayerCollision(bullet, bullet);
  Physics::IgnoreLayerCollision(bullet, grenade);
  // Bullets fly out of the hero: neither his body nor his sensing volume (untagged, so a
  // contact with it would end the bullet at the muzzle) may stop them.
  if (int hero = Layers::NameToLayer("Hero"); hero >= 0) {
    Physics::IgnoreLayerCollision(bullet, hero);
    Physics::IgnoreLayerCollision(grenade, hero);
  }
  // A zombie's tap target is there for presses (ray casts, which the collision matrix does not
  // touch) and for noticing the hero it touches. Paired with anything else (the floor under it,
  // the walls beside it, the other zombies of a crowd) it would only cost a contact test every
  // physics step, for nothing.
  if (const int tap = Layers::NameToLayer("EnemyTap"); tap >= 0) {
    const int hero = Layers::NameToLayer("Hero");
    for (int layer = 0; layer < Layers::kCount; ++layer)
      if (layer != hero) Physics::IgnoreLayerCollision(tap, layer);
  }
}

void CombatTemplates::Ensure() {
  Scene& store = Templates::Store();
  if (!Root(BULLET)) BuildBullet(store);
  if (!Root(GRENADE)) BuildGrenade(store);
  if (!Root(MUZZLE_FLASH)) DressMuzzleFlash(store.CreateObject(MUZZLE_FLASH));
  if (GameObject* g = EffectParts::EmptyRoot(Templates::Store(), Templates::HIT_PARTICLES))
    DressHit(g);
  if (GameObject* g =
          EffectParts::EmptyRoot(Templates::Store(), Templates::GRENADE_EXPLOSION_PARTICLES))
    DressExplosion(g);
  // Physics settings may have been reset since the last level (tests do): set them each time.
  ApplyLayerRules();
}

GameObject* CombatTemplates::Bullet() {
  Ensure();
  return Root(BULLET);
}

GameObject* CombatTemplates::Grenade() {
  Ensure();
  return Root(GRENADE);
}

GameObject* CombatTemplates::MuzzleFlash() {
  Ensure();
  return Root(MUZZLE_FLASH);
}

}  // namespace ts
