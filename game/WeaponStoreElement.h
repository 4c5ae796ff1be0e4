#pragma once
// One entry of the store: a weapon (index 0-5, bought once through the popup, then selected for
// the following levels) or a consumable (6 grenade, 7 drugs, 8 medkit: one more per press). The
// entry's picture is outlined while its weapon is the selected one; the price badge hides once
// the weapon is owned.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

class Weapon;

class WeaponStoreElement : public Component {
  TS_COMPONENT(WeaponStoreElement)

 public:
  static constexpr int GRENADE_INDEX = 6;
  static constexpr int DRUGS_INDEX = 7;
  static constexpr int MEDKIT_INDEX = 8;

  Ref<GameObject> m_image;  // the picture, with an image and an outline effect
  Ref<GameObject> m_cost;   // the price badge; its first child holds the price label
  int m_costAmount = 0;
  int m_weaponIndex = 0;
  // The picture of the entry marked selected, shared by every entry (none at first; one left
  // from an earlier scene reads as none).
  static Ref<GameObject> m_selected_image;

  // The entry's own button.
  void Clicked();
  // The popup's purchase: true when the weapon was bought.
  bool Buy();
  bool Select();
  void OpenWeaponPopup(const Weapon& weapon);

  void Start() override;
  void Reflect(Fields& f) override;

 private:
  bool Owned() const;
  void ShowBadge(bool shown);
};

}  // namespace ts
