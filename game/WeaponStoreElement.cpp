/*
 * Handles presses on a store entry and turns gold into weapons or consumables. Clicked chooses by
 * index: a weapon is selected or opened in the popup, whose buy button comes back through Buy and
 * Select, while a consumable is paid for at once. Gold is held by GameManager and saved after each
 * purchase; the owned list and the selected index live in LevelManager. All entries share
 * m_selected_image, which lets a new selection clear the previous outline.
 */
#include "game/WeaponStoreElement.h"

#include <algorithm>
#include <string>

#include "combat/Hero.h"
#include "game/CanvasManager.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/PrefKeys.h"
#include "game/SavedCount.h"
#include "game/Weapon.h"
#include "game/WeaponPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"
#include "services/SoundManager.h"

namespace ts {

Ref<GameObject> WeaponStoreElement::m_selected_image;

namespace {

void SetOutline(GameObject* picture, bool on) {
  if (!picture) return;
  if (UiOutline* o = picture->GetComponent<UiOutline>()) o->SetEnabled(on);
}

void PlaySfx(bool purchase) {
  if (SoundManager* sm = SoundManager::get()) sm->PlaySFX(purchase ? sm->m_purchaseClip : sm->m_errorClip);
}

}  // namespace

bool WeaponStoreElement::Owned() const {
  const LevelManager* lm = LevelManager::get();
  if (!lm) return m_weaponIndex == 0;
  const auto& owned = lm->m_availableWeaponIndexes;
  return std::find(owned.begin(), owned.end(), m_weaponIndex) != owned.end();
}

void WeaponStoreElement::ShowBadge(bool shown) {
  if (GameObject* badge = m_cost.get()) badge->SetActive(shown);
}

void WeaponStoreElement::Start() {
  if (GameObject* badge = m_cost.get(); badge && badge->transform().ChildCount() > 0)
    if (UiText* label = badge->GetChild(0)->GetComponent<UiText>())
      label->SetText(std::to_string(m_costAmount));
  if (Owned()) ShowBadge(false);
  const LevelManager* lm = LevelManager::get();
  // Selecting again at start draws the outline in the new scene and points the shared reference at
  // this scene's picture.
  if (lm && m_weaponIndex == lm->m_selectedWeaponIndex) Select();
}

void WeaponStoreElement::Clicked() {
  GameManager* gm = GameManager::get();
  if (m_weaponIndex >= 0 && m_weaponIndex < GRENADE_INDEX) {
    const LevelManager* lm = LevelManager::get();
    const bool selected = lm && lm->m_selectedWeaponIndex == m_weaponIndex;
    // An owned weapon is selected by the first press; pressing it again, or pressing one not
    // owned, opens the details instead.
    if (Owned() && !selected) {
      Select();
      return;
    }
    if (m_weaponIndex < static_cast<int>(gm->m_weapons.size()))
      OpenWeaponPopup(gm->m_weapons[m_weaponIndex]);
    return;
  }
  if (m_weaponIndex >= GRENADE_INDEX && m_weaponIndex <= MEDKIT_INDEX) {
    // A price equal to the gold is affordable: 100 gold against a cost of 100 leaves 0.
    if (gm->m_gold < m_costAmount) {
      PlaySfx(false);
    } else {
      PlaySfx(true);
      gm->m_gold -= m_costAmount;
      Hero* hero = gm->m_hero.get();
      // Without a hero (a store outside a level) the count still goes to the store.
      const char* key = m_weaponIndex == GRENADE_INDEX ? PrefKeys::GRENADES
                        : m_weaponIndex == DRUGS_INDEX ? PrefKeys::DRUGS
                                                       : PrefKeys::MEDKITS;
      // Points at the hero's own count so that the purchase can be used in the current level; null
      // when there is no hero.
      int* count = !hero                              ? nullptr
                   : m_weaponIndex == GRENADE_INDEX ? &hero->m_grenades
                   : m_weaponIndex == DRUGS_INDEX   ? &hero->m_drugs
                                                    : &hero->m_medkits;
      // The hero's count takes precedence over the saved one. With 2 grenades on the hero, both he
      // and the store end up with 3.
      const int now = SavedCount::Add(count ? *count : SavedCount::Load(key), 1);
      if (count) *count = now;
      // The gold and the new count are saved in the same press; saving just one would lose the
      // item or give it away free after a restart.
      Prefs::SetInt(PrefKeys::GOLD, gm->m_gold);
      Prefs::SetInt(key, now);
      CanvasManager::get()->SetGoldText(std::to_string(gm->m_gold));
    }
    CanvasManager::get()->UpdatePowerups();
    return;
  }
  // Reached by an index below 0 or above 8; no gold is taken.
  Log::Error("Unregistered weaponIndex");
  CanvasManager::get()->UpdatePowerups();
}

bool WeaponStoreElement::Buy() {
  GameManager* gm = GameManager::get();
  // Tested before anything changes, so a refused purchase leaves the gold, the list and the badge
  // as they were.
  if (gm->m_gold < m_costAmount) {
    PlaySfx(false);
    return false;
  }
  // Appended at the end, so the list may stop being ascending: buying 2 while owning 0 and 4 gives
  // 0, 4, 2. SavedWeapons::Format keeps that order unless the caller sorts first.
  if (LevelManager* lm = LevelManager::get()) lm->m_availableWeaponIndexes.push_back(m_weaponIndex);
  ShowBadge(false);
  PlaySfx(true);
  gm->m_gold -= m_costAmount;
  Prefs::SetInt(PrefKeys::GOLD, gm->m_gold);
  CanvasManager::get()->SetGoldText(std::to_string(gm->m_gold));
  return true;
}

bool WeaponStoreElement::Select() {
  // The old outline must go off before the new one comes on: when the same entry is selected twice
  // both are one picture, and the reverse order would leave it without an outline.
  if (GameObject* previous = m_selected_image.get()) SetOutline(previous, false);
  SetOutline(m_image.get(), true);
  m_selected_image = m_image;
  if (LevelManager* lm = LevelManager::get()) lm->m_selectedWeaponIndex = m_weaponIndex;
  return true;
}

void WeaponStoreElement::OpenWeaponPopup(const Weapon& weapon) {
  GameObject* popupObject = CanvasManager::get()->m_weaponPopup.get();
  WeaponPopup* popup = popupObject ? popupObject->GetComponent<WeaponPopup>() : nullptr;
  if (!popup) return;
  popup->FillDetails(weapon);
  if (UiImage* shown = popup->m_image.get()) {
    const GameObject* mine = m_image.get();
    // The picture is copied from this entry, since Weapon carries no image of its own.
    if (const UiImage* picture = mine ? mine->GetComponent<UiImage>() : nullptr)
      shown->sprite = picture->sprite;
  }
  // Set before the popup appears, so a buy press reaches this entry and not the one that opened
  // the popup earlier.
  popup->weaponStoreElement = this;
  popup->Show();
}

void WeaponStoreElement::Reflect(Fields& f) {
  f("m_image", m_image);
  f("m_cost", m_cost);
  f("m_costAmount", m_costAmount);
  f("m_weaponIndex", m_weaponIndex);
  f.method("Clicked", &WeaponStoreElement::Clicked);
}

}  // namespace ts
