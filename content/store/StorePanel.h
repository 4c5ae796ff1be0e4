#pragma once
// The store the level-won panel opens: six weapon entries (StoreMenu/Weapon0 … Weapon5) in a
// row with their pictures, names and price badges, the three consumables below
// (StoreMenu/Grenade, StoreMenu/Drugs, StoreMenu/Medkit), and StoreMenu/Close back to the
// level-won panel; the weapon popup over it (WeaponPopup/Buy, WeaponPopup/Close). Prices come
// from the store table (data/store.json).
namespace ts {

class CanvasManager;
class GameObject;
class Scene;

class StorePanel {
 public:
  static void Create(Scene& scene, GameObject* root, CanvasManager& cm);
  // The close controls (the entries and the popup's buy button call their own components).
  static void Wire(CanvasManager& cm);
};

}  // namespace ts
