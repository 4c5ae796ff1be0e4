#pragma once
// The player's soldier. For now: health and death flags, the consumable stock loaded from the
// preference store, and the switching of the active weapon and its model. Movement, targeting,
// firing and damage come with the combat facilities (physics, navigation, animation).
#include "game/Weapon.h"
#include "platform/core/Component.h"

namespace ts {

class Hero : public Component {
  TS_COMPONENT(Hero)

 public:
  static constexpr int MAX_HEALTH = 2;

  Ref<GameObject> m_shootPoint;        // muzzle of the active weapon model
  Ref<GameObject> m_weaponsContainer;  // parent of the "Weapon_<name>" models
  Weapon m_currentWeapon;
  float m_health = 2;
  bool m_dead = false;
  bool m_invulnerable = false;
  int m_grenades = 0;
  int m_drugs = 0;
  int m_medkits = 0;

  // Makes `weapon` active: magazine size and a full magazine in GameManager, only its model
  // shown, the muzzle point taken from the model's child "ShootPoint".
  void SetActiveWeapon(const Weapon& weapon);

  void Reflect(Fields& f) override;
};

}  // namespace ts
