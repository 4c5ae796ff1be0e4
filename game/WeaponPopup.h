#pragma once
// The weapon details shown from a store entry: picture, name, description and, for a weapon not
// yet owned, a buy button with the price. It stays open after a purchase until closed.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

class Weapon;
class UiImage;
class UiText;
class WeaponStoreElement;

class WeaponPopup : public Component {
  TS_COMPONENT(WeaponPopup)

 public:
  Ref<UiImage> m_image;
  Ref<UiText> m_name;
  Ref<UiText> m_description;
  Ref<UiText> m_buyButtonText;
  Ref<GameObject> m_buyButton;
  int m_weaponIndex = 0;
  Ref<WeaponStoreElement> weaponStoreElement;

  void FillDetails(const Weapon& weapon);
  void Show();
  void Hide();
  // The buy button.
  void Clicked();

  void Reflect(Fields& f) override;
};

}  // namespace ts
