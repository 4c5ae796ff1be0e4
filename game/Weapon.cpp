/*
 * Builds a weapon from its catalogue values, moving the by-value strings into the members to spare
 * a second copy.
 */
#include "game/Weapon.h"

#include <utility>

namespace ts {

Weapon::Weapon(int id, std::string name, int type, int maxAmmo, float damage, int price,
               std::string description)
    : m_id(id),
      m_name(std::move(name)),
      m_animType(type),
      m_maxAmmo(maxAmmo),
      m_damage(damage),
      m_price(price),
      m_description(std::move(description)) {}

}  // namespace ts
