/*
 * Fills one scene with template objects on the first request and hands them out by name
 * afterwards. Build first makes empty effect roots, then has the content builders dress them and
 * add the coin, the zombie and the maze pieces. Find and ZombieTemplate go through Store, so a
 * lookup is enough to set off the build.
 */
#include "content/templates/Templates.h"

#include "content/boss/BossEffects.h"
#include "content/enemies/EnemyEffects.h"
#include "content/enemies/ZombieTemplate.h"
#include "content/hero/HeroEffects.h"
#include "content/maze/MazeTemplates.h"
#include "content/ui/CoinModels.h"
#include "enemies/Zombie.h"
#include "platform/core/Scene.h"

namespace ts {

Scene& Templates::Store() {
  // Lives until the program ends and is never freed, so no template outlives the engine's
  // object registry at exit.
  static Scene* store = nullptr;
  if (!store) {
    // The pointer is set before Build runs, so a builder that calls Find gets the partly filled
    // store rather than starting a second build.
    store = new Scene("Templates", Scene::Kind::TemplateStore);
    Build(*store);
  }
  return *store;
}

GameObject* Templates::Find(std::string_view name) {
  // Only roots are compared, so a child such as a coin's Model is not found; with equal names the
  // first root wins.
  for (GameObject* root : Store().Roots())
    if (root->Name() == name) return root;
  return nullptr;
}

Zombie* Templates::ZombieTemplate() {
  GameObject* g = Find(ZOMBIE);
  return g ? g->GetComponent<Zombie>() : nullptr;
}

void Templates::Build(Scene& store) {
  // Creates the roots that later steps look up by name, so it has to come first.
  BuildEffects(store);
  HeroEffects::Dress(store);
  CoinModels::Build(store, COIN_EARNED_EFFECT);
  BuildZombie(store);
  MazeTemplates::Build(store);
}

void Templates::BuildEffects(Scene& store) {
  for (const char* name :
       {HIT_PARTICLES, CLICK_PARTICLES, ATTACK_PARTICLES, SPAWNER_WARNING, COIN_EARNED_EFFECT,
        ENEMY_UNREACHABLE, ENEMY_SPAWN_PARTICLES, DESTROYED_PARTICLES, GRENADE_EXPLOSION_PARTICLES,
        HEALING_PARTICLES, BOSS_TELEPORT_WARNING_PARTICLES, BOSS_TELEPORT_PARTICLES,
        BOSS_DEATH_PARTICLES})
    store.CreateObject(name);
}

void Templates::BuildZombie(Scene& store) {
  // The effects of zombies and tombs first: the zombie template refers to its death effect.
  EnemyEffects::Dress(store, SPAWNER_WARNING, ENEMY_SPAWN_PARTICLES, DESTROYED_PARTICLES);
  BossEffects::Dress(store, BOSS_TELEPORT_WARNING_PARTICLES, BOSS_TELEPORT_PARTICLES,
                     BOSS_DEATH_PARTICLES);
  GameObject* death = EnemyEffects::BuildDeathParticles(store);
  ::ts::ZombieTemplate::Build(store, ZOMBIE, ::ts::ZombieTemplate::GameTable(), death);
}

}  // namespace ts
