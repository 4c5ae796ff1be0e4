#pragma once
// Every key the game keeps in the preference store.

namespace ts {

class PrefKeys {
 public:
  static constexpr const char* LEVEL = "Level";                         // int, next level, 1..50
  static constexpr const char* GOLD = "Monis";                          // int, gold
  static constexpr const char* SELECTED_WEAPON = "SelectedWeapon";      // int, weapon index
  static constexpr const char* AVAILABLE_WEAPONS = "AvailableWeapons";  // string, "0,1,4"
  static constexpr const char* GRENADES = "Grenades";                   // int
  static constexpr const char* DRUGS = "Drugs";                         // int
  static constexpr const char* MEDKITS = "Medkits";                     // int
  static constexpr const char* MAX_WORLD = "MaxWorld";                  // int, worlds unlocked
  static constexpr const char* TUTORIALIZED = "Tutorialized";           // int, presence only
};

}  // namespace ts
