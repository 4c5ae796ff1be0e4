/*
 * Shows one weapon's details and hands a purchase back to the store entry that opened it. That
 * entry calls FillDetails, sets the picture and weaponStoreElement, then calls Show; Clicked
 * depends on that reference.
 */
#include "game/WeaponPopup.h"

#include <algorithm>
#include <string>

#include "game/LevelManager.h"
#include "game/Weapon.h"
#include "game/WeaponStoreElement.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiText.h"

namespace ts {

void WeaponPopup::FillDetails(const Weapon& weapon) {
  if (UiText* t = m_name.get()) t->SetText(weapon.m_name);
  if (UiText* t = m_description.get()) t->SetText(weapon.m_description);
  if (UiText* t = m_buyButtonText.get()) t->SetText(std::to_string(weapon.m_price));
  m_weaponIndex = weapon.m_id - 1;
  // Without a level manager only index 0 counts as owned, the same fallback as
  // WeaponStoreElement::Owned.
  bool owned = m_weaponIndex == 0;
  if (const LevelManager* lm = LevelManager::get()) {
    const auto& list = lm->m_availableWeaponIndexes;
    owned = std::find(list.begin(), list.end(), m_weaponIndex) != list.end();
  }
  if (GameObject* b = m_buyButton.get()) b->SetActive(!owned);
}

void WeaponPopup::Show() {
  gameObject()->SetActive(true);
}

void WeaponPopup::Hide() {
  gameObject()->SetActive(false);
}

void WeaponPopup::Clicked() {
  WeaponStoreElement* entry = weaponStoreElement.get();
  // Buy returns false when the gold is short, and the buy button then stays for another try.
  if (!entry || !entry->Buy()) return;
  // Buy does not check ownership itself, so hiding the button is what keeps the same weapon from
  // being paid for twice.
  if (GameObject* b = m_buyButton.get()) b->SetActive(false);
  entry->Select();
}

void WeaponPopup::Reflect(Fields& f) {
  f("m_image", m_image);
  f("m_name", m_name);
  f("m_description", m_description);
  f("m_buyButtonText", m_buyButtonText);
  f("m_buyButton", m_buyButton);
  f("m_weaponIndex", m_weaponIndex);
  f("weaponStoreElement", weaponStoreElement);
  f.method("Show", &WeaponPopup::Show);
  f.method("Hide", &WeaponPopup::Hide);
  f.method("Clicked", &WeaponPopup::Clicked);
}

}  // namespace ts
