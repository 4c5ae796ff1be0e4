#pragma once
// The template objects the game copies (effects, the coin, the zombie, the maze pieces), kept in
// a template-store scene that lives for the whole run and is built on first use.
#include <string_view>

namespace ts {

class GameObject;
class Scene;
class Zombie;

class Templates {
 public:
  // The store, built on first use.
  static Scene& Store();
  // A root template by name, or nullptr.
  static GameObject* Find(std::string_view name);
  // The zombie that tombs and the boss copy; it carries the table of zombie kinds.
  static Zombie* ZombieTemplate();

  // Names of the effect templates held by the level controller.
  static constexpr const char* HIT_PARTICLES = "HitParticles";
  static constexpr const char* CLICK_PARTICLES = "ClickParticles";
  static constexpr const char* ATTACK_PARTICLES = "AttackParticles";
  static constexpr const char* SPAWNER_WARNING = "SpawnerWarning";
  static constexpr const char* COIN_EARNED_EFFECT = "CoinEarnedEffect";
  static constexpr const char* ENEMY_UNREACHABLE = "EnemyUnreachable";
  static constexpr const char* ENEMY_SPAWN_PARTICLES = "EnemySpawnParticles";
  static constexpr const char* DESTROYED_PARTICLES = "DestroyedParticles";
  static constexpr const char* GRENADE_EXPLOSION_PARTICLES = "GrenadeExplosionParticles";
  static constexpr const char* HEALING_PARTICLES = "HealingParticles";
  static constexpr const char* BOSS_TELEPORT_WARNING_PARTICLES = "BossTeleportWarningParticles";
  static constexpr const char* BOSS_TELEPORT_PARTICLES = "BossTeleportParticles";
  static constexpr const char* BOSS_DEATH_PARTICLES = "BossDeathParticles";
  static constexpr const char* ZOMBIE = "Zombie";

 private:
  static void Build(Scene& store);
  static void BuildEffects(Scene& store);
  static void BuildZombie(Scene& store);
};

}  // namespace ts
