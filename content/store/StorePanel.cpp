/*
 * Builds the store screen and the weapon popup under the given root and leaves both hidden,
 * handing them to the canvas manager as m_storeMenu and m_weaponPopup. Create walks the store
 * table and makes one button per entry, each with its own WeaponStoreElement holding the index and
 * cost. Wire then looks up the back button by its path, so it has to run after Create.
 */
#include "content/store/StorePanel.h"

#include <string>

#include "content/store/StoreTable.h"
#include "content/ui/HudPictures.h"
#include "content/ui/UiBuild.h"
#include "game/CanvasManager.h"
#include "game/WeaponCatalogue.h"
#include "game/WeaponPopup.h"
#include "game/WeaponStoreElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"

namespace ts {

namespace {

using B = UiBuild;
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr Color kSelected{1.0f, 0.78f, 0.2f, 1};

struct Item {
  const char* caption;
  std::string picture;
};

// An index inside the weapon catalogue gives a weapon icon, numbered from 1, so index 0 takes icon
// 1. Its caption is null, so only a supply's caption may be turned into a string. Past the
// catalogue, whatever is neither grenade nor drugs counts as the medkit.
Item ItemFor(int index) {
  const std::vector<Weapon> weapons = WeaponCatalogue::Build();
  if (index < static_cast<int>(weapons.size()))
    return {nullptr, HudPictures::WeaponIconName(index + 1)};
  if (index == WeaponStoreElement::GRENADE_INDEX) return {"Grenade", HudPictures::GRENADE};
  if (index == WeaponStoreElement::DRUGS_INDEX) return {"Drugs", HudPictures::DRUGS};
  return {"Medkit", HudPictures::MEDKIT};
}

// One entry: a framed button with the picture (outlined while selected), the name and the price
// badge (a coin and the price).
void Entry(Scene& s, GameObject* store, const StoreTable::Entry& e, Vec2 position, Vec2 size,
           const std::string& name) {
  GameObject* g = B::Widget(s, store, e.entry.c_str(), kCentre, kCentre, position, size);
  g->SetTag(B::STOPPER_TAG);
  B::Picture(g, HudPictures::PANEL, true);
  UiButton* button = g->AddComponent<UiButton>();
  auto* entry = g->AddComponent<WeaponStoreElement>();
  entry->m_weaponIndex = e.weaponIndex;
  entry->m_costAmount = e.cost;
  button->AddCall(entry, "Clicked");

  const Item item = ItemFor(e.weaponIndex);
  GameObject* picture = B::Widget(s, g, "Picture", kTop, kTop, {0, -14}, {size.x - 28, size.y * 0.42f});
  B::Picture(picture, item.picture.c_str());
  UiOutline* glow = picture->AddComponent<UiOutline>();
  glow->effectColor = kSelected;
  glow->distance = {4, -4};
  glow->SetEnabled(false);
  entry->m_image = picture;
  B::Label(B::Widget(s, g, "Name", kCentre, kCentre, {0, -size.y * 0.08f}, {size.x - 12, 34}),
           "bold", name.size() > 10 ? 19.0f : 26.0f, B::BONE_TEXT, TextAnchor::MiddleCenter, name.c_str());
  // In a 190-wide entry the badge is 160 wide: the coin covers 4 to 38 and the amount 42 to 152,
  // so they stay apart. The amount starts as 0; the cost itself is in m_costAmount.
  GameObject* badge = B::Widget(s, g, "Cost", kBottom, kBottom, {0, 12}, {size.x - 30, 40});
  B::Label(B::Widget(s, badge, "Amount", {1, 0.5f}, {1, 0.5f}, {-8, 0}, {size.x - 80, 40}), "bold",
           34, B::GOLD_TEXT, TextAnchor::MiddleRight, "0");
  B::Picture(B::Widget(s, badge, "Coin", {0, 0.5f}, {0, 0.5f}, {4, 0}, {34, 34}), HudPictures::COIN);
  entry->m_cost = badge;
}

void Popup(Scene& s, GameObject* root, CanvasManager& cm) {
  // No shade of its own: the store around the card (its back button, the other entries)
  // stays pressable while the popup is open.
  GameObject* p = B::Stretched(s, root, "WeaponPopup");
  auto* popup = p->AddComponent<WeaponPopup>();
  // A solid backing under the framed card, so the store does not show through it.
  GameObject* backing = B::Widget(s, p, "Backing", kCentre, kCentre, {0, 20}, {806, 426});
  // At 806 by 426 it is 7 units smaller than the card on every side, so its edges stay behind the
  // frame.
  backing->AddComponent<UiImage>()->color = {0.05f, 0.05f, 0.07f, 1};
  backing->SetTag(B::STOPPER_TAG);
  GameObject* card = B::Widget(s, p, "Card", kCentre, kCentre, {0, 20}, {820, 440});
  B::Picture(card, HudPictures::PANEL, true)->gameObject()->SetTag(B::STOPPER_TAG);
  popup->m_image = B::Picture(B::Widget(s, card, "Picture", {0, 1}, {0, 1}, {30, -40}, {300, 170}),
                              HudPictures::WeaponIconName(1).c_str());
  popup->m_name = B::Label(B::Widget(s, card, "Name", {0, 1}, {0, 1}, {350, -36}, {440, 70}),
                           "display", 72, B::GOLD_TEXT, TextAnchor::MiddleLeft, "");
  UiText* description = B::Label(
      B::Widget(s, card, "Description", {0, 1}, {0, 1}, {350, -116}, {440, 180}), "body", 26,
      B::BONE_TEXT, TextAnchor::UpperLeft, "");
  description->wrap = true;
  popup->m_description = description;
  UiButton* buy = B::TextButton(s, p, "Buy", kCentre, {-120, -130}, {300, 88}, "", 48);
  GameObject* buyObject = buy->gameObject();
  buy->AddCall(popup, "Clicked");
  // The price with a coin, on the button.
  UiText* price = buyObject->GetChild(0)->GetComponent<UiText>();
  // The label is the button's first child. Moved 22 to the right, it covers 72 to 272 of the
  // button's 300, which leaves 26 to 70 for the coin.
  price->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {22, 0}, {200, 80});
  popup->m_buyButtonText = price;
  B::Picture(B::Widget(s, buyObject, "Coin", {0, 0.5f}, {0, 0.5f}, {26, 0}, {44, 44}),
             HudPictures::COIN);
  popup->m_buyButton = buyObject;
  UiButton* close = B::TextButton(s, p, "Close", kCentre, {170, -130}, {220, 88}, "CLOSE", 44);
  close->AddCall(popup, "Hide");
  p->SetActive(false);
  cm.m_weaponPopup = p;
}

}  // namespace

void StorePanel::Create(Scene& s, GameObject* root, CanvasManager& cm) {
  GameObject* store = B::Stretched(s, root, "StoreMenu");
  B::Shade(store, 0.6f);
  B::Label(B::Widget(s, store, "Title", kCentre, kCentre, {0, 268}, {600, 84}), "display", 84,
           B::GOLD_TEXT, TextAnchor::MiddleCenter, "STORE");
  std::string problem;
  std::shared_ptr<const StoreTable> table = StoreTable::Default(&problem);
  // A table that fails to load leaves a store with its title and back button but no entries, and
  // the reason goes to the log.
  if (!table) {
    Log::Error("store: " + problem);
  } else {
    const std::vector<Weapon> weapons = WeaponCatalogue::Build();
    // Weapons and supplies count their slots apart, so each row fills from the left in table
    // order, whatever the indexes.
    int weaponSlot = 0, supplySlot = 0;
    for (const StoreTable::Entry& e : table->entries) {
      if (e.weaponIndex < WeaponStoreElement::GRENADE_INDEX) {
        // Slots 0 to 5 land at x -500, -300 and so on to 500; at 190 wide, neighbours are 10
        // apart.
        const float x = -500.0f + 200.0f * static_cast<float>(weaponSlot++);
        const std::string name =
            e.weaponIndex < static_cast<int>(weapons.size()) ? weapons[e.weaponIndex].m_name : "";
        Entry(s, store, e, {x, 100}, {190, 220}, name);
      } else {
        // Three supplies land at -220, 0 and 220, ending at 320, left of the back button, which
        // starts at 440.
        const float x = -220.0f + 220.0f * static_cast<float>(supplySlot++);
        Entry(s, store, e, {x, -150}, {200, 220}, ItemFor(e.weaponIndex).caption);
      }
    }
  }
  B::TextButton(s, store, "Close", kCentre, {535, -150}, {190, 86}, "BACK", 46);
  store->SetActive(false);
  cm.m_storeMenu = store;
  Popup(s, root, cm);
}

// The canvas must sit on the same object as the manager; without it, or without the button,
// nothing is wired. Create leaves the store inactive, so the lookup has to reach inactive objects.
void StorePanel::Wire(CanvasManager& cm) {
  Canvas* canvas = cm.GetComponent<Canvas>();
  if (!canvas) return;
  if (GameObject* g = canvas->Find("StoreMenu/Close"))
    if (UiButton* b = g->GetComponent<UiButton>()) b->AddCall(&cm, "CloseStoreMenu");
}

}  // namespace ts
