#pragma once
// The particle effects of zombies and tombs, as templates that play when copied and remove
// themselves when done: the warning before a spawn, the burst of earth at a spawn and at a hit
// tomb, the rubble of a destroyed tomb and the zombies' death splash.
#include <string_view>

namespace ts {

class GameObject;
class Scene;

class EnemyEffects {
 public:
  static constexpr const char* DEATH_PARTICLES = "ZombieDeathParticles";

  // Dresses the store's effect templates of these names that are still empty (a root object of
  // that name without components): spawnerWarning, spawnParticles, destroyedParticles.
  static void Dress(Scene& store, std::string_view spawnerWarning, std::string_view spawnParticles,
                    std::string_view destroyedParticles);
  // The zombies' death effect, a new root template of the store.
  static GameObject* BuildDeathParticles(Scene& store);
};

}  // namespace ts
