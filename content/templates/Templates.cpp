#include "content/templates/Templates.h"

#include <memory>

#include "content/maze/MazeTemplates.h"
#include "enemies/Zombie.h"
#include "enemies/ZombiesConfig.h"
#include "platform/core/Scene.h"

namespace ts {

namespace {

ZombieConfig Kind(const char* name, int meshIndex, float size, int minLevel, int health, int loot,
                  float speed) {
  ZombieConfig k;
  k.name = name;
  k.meshIndex = meshIndex;
  k.size = size;
  k.minLevelAppearance = minLevel;
  k.health = health;
  k.loot = loot;
  k.speed = speed;
  k.angularSpeed = 120;
  k.acceleration = 8;
  return k;
}

}  // namespace

Scene& Templates::Store() {
  // Lives until the program ends and is never freed, so no template outlives the engine's
  // object registry at exit.
  static Scene* store = nullptr;
  if (!store) {
    store = new Scene("Templates", Scene::Kind::TemplateStore);
    Build(*store);
  }
  return *store;
}

GameObject* Templates::Find(std::string_view name) {
  for (GameObject* root : Store().Roots())
    if (root->Name() == name) return root;
  return nullptr;
}

Zombie* Templates::ZombieTemplate() {
  GameObject* g = Find(ZOMBIE);
  return g ? g->GetComponent<Zombie>() : nullptr;
}

void Templates::Build(Scene& store) {
  BuildEffects(store);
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
  GameObject* g = store.CreateObject(ZOMBIE);
  g->SetTag("Enemy");
  Zombie* zombie = g->AddComponent<Zombie>();
  // The zombie kinds: weaker, slower kinds first; tougher ones join as the levels rise.
  auto table = std::make_shared<ZombiesConfig>();
  table->zombiesConfig = {
      Kind("Shambler", 0, 1.0f, 1, 2, 1, 2.5f), Kind("Walker", 1, 1.0f, 3, 3, 2, 3.0f),
      Kind("Runner", 2, 0.9f, 6, 2, 3, 4.5f),   Kind("Brute", 3, 1.3f, 12, 6, 5, 2.5f),
      Kind("Ghoul", 4, 1.1f, 21, 5, 6, 4.0f),   Kind("Abomination", 5, 1.6f, 31, 10, 10, 3.0f),
  };
  zombie->zombiesConfig = table;
}

}  // namespace ts
