#pragma once
// One weapon of the catalogue. Weapons are referred to everywhere by index = m_id - 1.
#include <string>

namespace ts {

class Weapon {
 public:
  Weapon() = default;
  Weapon(int id, std::string name, int type, int maxAmmo, float damage, int price,
         std::string description);

  int m_id = 0;
  std::string m_name;
  int m_animType = 0;  // "WeaponType_int" value and firing pattern
  int m_maxAmmo = 0;   // magazine size
  float m_damage = 0;
  int m_price = 0;
  std::string m_description;
};

}  // namespace ts
