#pragma once
// The templates of firing and grenades, kept in the template store: the pooled bullet (stored
// inactive, so a copy flies only once the hero has aimed and activated it), the grenade with
// its blast volume, the muzzle flash, and the particle looks of the bullet hit and the grenade
// explosion. The effects play when copied and remove themselves.
namespace ts {

class GameObject;

class CombatTemplates {
 public:
  static constexpr const char* BULLET = "Bullet";
  static constexpr const char* GRENADE = "Grenade";
  static constexpr const char* MUZZLE_FLASH = "MuzzleFlash";
  // Layers of bullets and grenades: bullets pass through the enemies' tap targets and other
  // bullets' paths, grenades neither stop bullets nor bump into the hero.
  static constexpr const char* BULLET_LAYER = "Bullet";
  static constexpr const char* GRENADE_LAYER = "Grenade";

  static constexpr float BULLET_SPEED = 30.0f;  // units per second out of the muzzle
  static constexpr float BULLET_RADIUS = 0.2f;
  static constexpr float GRENADE_MASS = 1.5f;  // with the throw's impulse of 15: 10 units/s
  static constexpr float GRENADE_RADIUS = 0.12f;
  static constexpr float GRENADE_BLAST_RADIUS = 4.0f;

  // Builds the templates once (later calls do nothing) and sets the layer rules.
  static void Ensure();

  static GameObject* Bullet();
  static GameObject* Grenade();
  static GameObject* MuzzleFlash();

  // The layer of that name, defined on a free layer when it is missing.
  static int EnsureLayer(const char* name);

 private:
  static void ApplyLayerRules();
};

}  // namespace ts
