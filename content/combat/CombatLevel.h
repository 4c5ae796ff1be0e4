#pragma once
// What firing and grenades need in a level scene being built: the bullet pool (a PoolManager
// with one pool of bullets under a container object), the hero's sound source with its shot and
// reload sounds, its muzzle flash, grenade template and grenade launch point, and the
// killing-spree screen effect on the main camera (switched off).
namespace ts {

class Hero;
class Scene;

class CombatLevel {
 public:
  static constexpr const char* POOL_OBJECT = "PoolManager";
  static constexpr const char* BULLET_CONTAINER = "Bullets";
  static constexpr const char* GRENADE_LAUNCH_POINT = "GrenadeLaunchPoint";

  static void Add(Scene& scene, Hero& hero);
};

}  // namespace ts
