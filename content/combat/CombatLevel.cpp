/*
 * Equips a level scene and its hero for shooting. Add prepares the templates, then creates the
 * bullet pool, fills in the hero's sounds and prefabs, and puts a disabled PostProcess on the main
 * cameras. An existing audio source, launch point or PostProcess is kept, but a new pool object is
 * made on each call, so Add belongs once in a scene's construction.
 */
#include "content/combat/CombatLevel.h"

#include <memory>

#include "combat/Hero.h"
#include "combat/PoolManager.h"
#include "content/audio/SoundNames.h"
#include "content/combat/CombatTemplates.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/PostProcess.h"

namespace ts {

namespace {

// A registered sound, or none (silent) when the sound bank did not make it.
std::shared_ptr<const AudioClip> Clip(const char* path) {
  return AudioClips::Has(path) ? AudioClips::Load(path) : nullptr;
}

void AddPool(Scene& scene) {
  GameObject* root = scene.CreateObject(CombatLevel::POOL_OBJECT);
  GameObject* container = scene.CreateObject(CombatLevel::BULLET_CONTAINER, &root->transform());
  PoolManager* pools = root->AddComponent<PoolManager>();
  Pool bullets;
  bullets.type = PooledType::EBullet;
  bullets.prefab = CombatTemplates::Bullet();
  bullets.container = container;
  // The pool is stored by value, so its fields must be filled in before this line.
  pools->m_pools.push_back(bullets);
}

void DressHero(Scene& scene, Hero& hero) {
  GameObject* g = hero.gameObject();
  if (!g->GetComponent<AudioSource>()) g->AddComponent<AudioSource>();
  hero.m_gunShotClip = Clip(SoundNames::GUN_SHOT);
  hero.m_SMGShotClip = Clip(SoundNames::SMG_SHOT);
  hero.m_shotgunShotClip = Clip(SoundNames::SHOTGUN_SHOT);
  hero.m_sniperShotClip = Clip(SoundNames::SNIPER_SHOT);
  hero.m_rifleShotClip = Clip(SoundNames::RIFLE_SHOT);
  hero.m_minigunShotClip = Clip(SoundNames::MINIGUN_SHOT);
  hero.m_gunReloadClip = Clip(SoundNames::GUN_RELOAD);
  hero.m_explosionPrefab = CombatTemplates::MuzzleFlash();
  hero.m_grenadePrefab = CombatTemplates::Grenade();
  // A hero that already has a launch point keeps it. The new one is a child of the hero, so its
  // offset turns and moves with him.
  if (!hero.m_grenadeLaunchPoint) {
    // In front of the right shoulder, clear of the soldier's own body.
    GameObject* point = scene.CreateObject(CombatLevel::GRENADE_LAUNCH_POINT, &g->transform());
    point->transform().SetLocalPosition({0.35f, 1.6f, 0.7f});
    hero.m_grenadeLaunchPoint = point;
  }
}

void AddSpreeLook(Scene& scene) {
  for (GameObject* camera : scene.FindWithTag("MainCamera")) {
    // A camera that already has the effect keeps its settings and its on or off state.
    if (camera->GetComponent<PostProcess>()) continue;
    camera->AddComponent<PostProcess>()->SetEnabled(false);
  }
}

}  // namespace

void CombatLevel::Add(Scene& scene, Hero& hero) {
  // Comes before the steps that take pointers to the templates, and also renews the layer
  // collision rules for this level.
  CombatTemplates::Ensure();
  AddPool(scene);
  DressHero(scene, hero);
  AddSpreeLook(scene);
}

}  // namespace ts
