/*
 * Builds the weapon table from fixed values, as a fresh list on each call.
 */
#include "game/WeaponCatalogue.h"

namespace ts {

std::vector<Weapon> WeaponCatalogue::Build() {
  std::vector<Weapon> weapons;
  weapons.reserve(COUNT);
  // The numbers are id, animation type, magazine size, damage and price. Ids must follow the row
  // order, because index = id - 1 and saved lists hold indexes: a row put in the middle would
  // change what they refer to.
  weapons.emplace_back(1, "Pistol", 1, 12, 1.0f, 0,
                       "A base semi-automatic pistol. Good for taking on small groups of undead.");
  weapons.emplace_back(2, "SubMachineGun", 7, 24, 1.0f, 100,
                       "An SMG that shoots two bullets per volley.");
  weapons.emplace_back(3, "Shotgun", 4, 1, 1.0f, 500, "Spreads lead death among the undead.");
  weapons.emplace_back(
      4, "Rifle", 5, 1, 4.0f, 1000,
      "Low rate of fire, but its powerful bullets perforate through several enemies at once.");
  weapons.emplace_back(
      5, "AssaultRifle01", 2, 30, 2.0f, 2000,
      "Fires 3 bullets per volley. Inflicts twice the damage. A solid professional weapon.");
  weapons.emplace_back(6, "Minigun", 9, 999, 1.0f, 5000,
                       "Fires a continuous stream of bullets that destroy everything in its path.");
  return weapons;
}

}  // namespace ts
