#pragma once
// A small level for combat tests, built by code: level manager, level controller, HUD, main
// camera (shake and spree look), the hero at the origin facing +z with one model per weapon,
// and the level's combat content (bullet pool, templates, hero sounds). Walls, enemies and
// tombs are added by the tests. Runs on an empty in-memory preference store.
#include <functional>
#include <string>
#include <vector>

#include "combat/Bullet.h"
#include "combat/Hero.h"
#include "combat/PoolManager.h"
#include "content/audio/SoundNames.h"
#include "content/combat/CombatLevel.h"
#include "content/templates/Templates.h"
#include "content/ui/LevelHud.h"
#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/WeaponCatalogue.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "services/CameraShake.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {

class CombatFixture : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // Short silent stand-ins, so which sound was played can be read back.
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    Prefs::Close();
    Physics::ResetSettings();
    Time::SetTimeScale(1);
  }
  void TearDown() override {
    SceneFixture::TearDown();
    AudioClips::Clear();
    Time::SetTimeScale(1);
    Prefs::Close();
  }

  // The level, then `extra` (walls, enemies, tombs) in the same scene build.
  Scene& LoadArena(ELevelType type, std::function<void(Scene&)> extra = {}) {
    return Load([this, type, extra](Scene& s) {
      s.CreateObject("LevelManager")->AddComponent<LevelManager>()->m_levelType = type;
      LevelHud::Create(s);
      GameObject* camera = s.CreateObject("MainCamera");
      camera->SetTag("MainCamera");
      camera->AddComponent<Camera>();
      camera->transform().SetPosition({0, 12, -6});
      camera->AddComponent<CameraShake>()->SetEnabled(false);
      Hero* h = BuildHero(s);
      CombatLevel::Add(s, *h);
      GameManager* g = s.CreateObject("GameManager")->AddComponent<GameManager>();
      g->m_hero = h;
      g->m_hitParticlesPrefab = Templates::Find(Templates::HIT_PARTICLES);
      g->m_grenadeExplosionParticlesPrefab =
          Templates::Find(Templates::GRENADE_EXPLOSION_PARTICLES);
      if (extra) extra(s);
    });
  }

  static Hero* BuildHero(Scene& s) {
    GameObject* root = s.CreateObject("Hero");
    root->SetTag("Hero");
    GameObject* model = s.CreateObject("Model", &root->transform());
    s.CreateObject("JungleCommando_mesh", &model->transform());
    GameObject* weapons = s.CreateObject("Weapons", &root->transform());
    for (const Weapon& w : WeaponCatalogue::Build()) {
      GameObject* m = s.CreateObject("Weapon_" + w.m_name, &weapons->transform());
      m->SetActive(false);
      s.CreateObject("ShootPoint", &m->transform())->transform().SetLocalPosition({0, 1.4f, 0.6f});
    }
    // An animator with the hero's parameters only, so their values can be read back.
    auto controller = std::make_shared<AnimatorController>();
    for (const char* b : {"Shoot_b", "Reload_b", "Death_b"}) controller->AddBool(b);
    for (const char* f : {"Speed_f", "Body_Horizontal_f", "Body_Vertical_f"})
      controller->AddFloat(f);
    controller->AddInt("WeaponType_int");
    controller->AddState(0, "Idle");
    root->AddComponent<Animator>()->controller = controller;
    Hero* hero = root->AddComponent<Hero>();
    hero->m_weaponsContainer = weapons;
    hero->m_health = Hero::MAX_HEALTH;
    return hero;
  }

  // A solid box tagged "Wall".
  static GameObject* AddWall(Scene& s, Vec3 center, Vec3 size) {
    GameObject* g = s.CreateObject("Wall");
    g->SetTag("Wall");
    g->transform().SetPosition(center);
    g->AddComponent<BoxCollider>()->size = size;
    return g;
  }
  // A plain enemy standing still: a body box tagged "Enemy".
  static Enemy* AddEnemy(Scene& s, Vec3 position, float health) {
    GameObject* g = s.CreateObject("Enemy");
    g->SetTag("Enemy");
    g->transform().SetPosition(position);
    auto* body = g->AddComponent<BoxCollider>();
    body->size = {0.8f, 1.8f, 0.8f};
    body->center = {0, 0.9f, 0};
    Enemy* e = g->AddComponent<Enemy>();
    e->m_health = health;
    return e;
  }
  // A tomb: a box tagged "Spawner" that never spawns (the level is not started).
  static Spawner* AddTomb(Scene& s, Vec3 position, float health) {
    GameObject* g = s.CreateObject("Tomb");
    g->SetTag("Spawner");
    g->transform().SetPosition(position);
    auto* body = g->AddComponent<BoxCollider>();
    body->size = {1.2f, 2.0f, 0.6f};
    body->center = {0, 1.0f, 0};
    g->AddComponent<AudioSource>();
    Spawner* sp = g->AddComponent<Spawner>();
    sp->m_health = health;
    return sp;
  }

  Hero* hero() { return gm()->m_hero.get(); }
  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  CanvasManager* canvas() { return SceneManager::FindObjectOfType<CanvasManager>(); }
  Animator* anim() { return hero()->anim.get(); }
  PoolManager* pools() { return PoolManager::get(); }

  // The bullets in flight, and the idle ones parked in the pool.
  std::vector<GameObject*> FlyingBullets() {
    std::vector<GameObject*> out;
    for (GameObject* g : SceneManager::Active()->FindWithTag("Bullet"))
      if (g->GetComponent<Bullet>()) out.push_back(g);
    return out;
  }
  size_t IdleBullets() { return pools()->m_pools.front().objects.size(); }
  // Live copies of a template, by name.
  static int Count(const std::string& name) {
    int n = 0;
    for (const auto& g : SceneManager::Active()->Objects())
      if (g && !g->IsDestroyed() && g->Name() == name && !g->transform().Parent()) ++n;
    return n;
  }
  void Equip(int weaponIndex) { hero()->SetActiveWeapon(gm()->m_weapons[weaponIndex]); }
};

}  // namespace ts::test
