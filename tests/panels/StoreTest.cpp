// The store between levels: weapon entries bought through the popup and selected, consumables
// bought one per press, refusals with too little gold.
#include "game/EScene.h"
#include "game/PrefKeys.h"
#include "game/WeaponStoreElement.h"
#include "platform/ui/UiOutline.h"
#include "tests/panels/PanelFixture.h"

namespace ts::test {
namespace {

// Plays the store as a player would, opening it from the won panel and pressing entries by their
// path. Presses change the gold in the game manager, the selected weapon in the level manager and
// the saved values, and the tests compare all of these with the outlines, cost labels and buttons
// on show. OpenStore must come before Outlined and Price, which look entries up in the loaded
// scene. Prices are read from the entries, so no test depends on a fixed cost.
class StoreTest : public PanelFixture {
 protected:
  // A cleared level with the store open and `gold` to spend.
  void OpenStore(int gold) {
    LoadLevel(EScene::Maze, 3);
    gm()->m_gold = gold;
    Clear();
    RunFor(1.1);
    ASSERT_TRUE(Press("GameWonMenu/Store"));
    Frames(1);  // the entries set themselves up in their first frame
  }
  bool Outlined(const std::string& entry) {
    // A picture without an outline counts the same as one whose outline is switched off.
    const UiOutline* o = Find("StoreMenu/" + entry + "/Picture")->GetComponent<UiOutline>();
    return o && o->Enabled();
  }
  int Price(const std::string& entry) {
    return Find("StoreMenu/" + entry)->GetComponent<WeaponStoreElement>()->m_costAmount;
  }
};

TEST_F(StoreTest, BuyingAWeaponWithExactlyItsPriceAndWithOneCoinTooFew) {
  // These are the two sides of the price limit: with exactly the price the purchase goes through,
  // with one coin less it is refused.
  for (int shortBy : {0, 1}) {
    SCOPED_TRACE(shortBy);
    Prefs::SetInt(PrefKeys::GOLD, 0);
    OpenStore(0);
    const int price = Price("Weapon2");
    // The price can only be read once the store is open, so the gold is set afterwards and the
    // purchase has to use the current amount.
    gm()->m_gold = price - shortBy;
    EXPECT_TRUE(Open("StoreMenu/Weapon2/Cost"));
    ASSERT_TRUE(Press("StoreMenu/Weapon2"));
    ASSERT_TRUE(Open("WeaponPopup"));
    EXPECT_EQ(TextAt("WeaponPopup/Card/Name"), "Shotgun");
    const int sounds = SfxPlayed();
    ASSERT_TRUE(Press("WeaponPopup/Buy"));
    EXPECT_EQ(SfxPlayed(), sounds + 1) << "the purchase or the error sound";
    EXPECT_TRUE(Open("WeaponPopup")) << "the popup stays open";
    if (shortBy == 0) {
      EXPECT_EQ(gm()->m_gold, 0);
      EXPECT_EQ(Prefs::GetInt(PrefKeys::GOLD, -1), 0);
      EXPECT_FALSE(Open("StoreMenu/Weapon2/Cost"));
      EXPECT_FALSE(Open("WeaponPopup/Buy"));
      EXPECT_TRUE(Outlined("Weapon2"));
      EXPECT_FALSE(Outlined("Weapon0"));
      EXPECT_EQ(lm()->m_selectedWeaponIndex, 2);
    } else {
      EXPECT_EQ(gm()->m_gold, price - 1);
      EXPECT_TRUE(Open("StoreMenu/Weapon2/Cost"));
      EXPECT_TRUE(Open("WeaponPopup/Buy"));
      EXPECT_TRUE(Outlined("Weapon0"));
      EXPECT_EQ(lm()->m_selectedWeaponIndex, 0);
    }
  }
}

TEST_F(StoreTest, OwnedWeaponsSelectWithoutAPopupAndTheSelectedOneShowsNoBuyButton) {
  // Weapons 0 and 3 are owned and 3 is selected. This must be saved before OpenStore, whose level
  // load picks it up.
  Prefs::SetString(PrefKeys::AVAILABLE_WEAPONS, "0,3");
  Prefs::SetInt(PrefKeys::SELECTED_WEAPON, 3);
  OpenStore(0);
  EXPECT_FALSE(Open("StoreMenu/Weapon0/Cost")) << "the pistol is owned from the start";
  EXPECT_TRUE(Outlined("Weapon3"));
  ASSERT_TRUE(Press("StoreMenu/Weapon0"));
  EXPECT_FALSE(Open("WeaponPopup"));
  EXPECT_TRUE(Outlined("Weapon0"));
  EXPECT_FALSE(Outlined("Weapon3"));
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 0);
  // The first press selected this weapon, so a second press on it opens the popup, now without a
  // buy button.
  ASSERT_TRUE(Press("StoreMenu/Weapon0"));
  EXPECT_TRUE(Open("WeaponPopup"));
  EXPECT_FALSE(Open("WeaponPopup/Buy"));
  ASSERT_TRUE(Press("WeaponPopup/Close"));
  EXPECT_FALSE(Open("WeaponPopup"));
  // The choice is saved with the next level.
  ASSERT_TRUE(Press("StoreMenu/Close"));
  ASSERT_TRUE(Press("GameWonMenu/Next"));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::SELECTED_WEAPON, -1), 0);
}

TEST_F(StoreTest, AConsumableIsBoughtOnePerPressAndItsHudButtonShowsAtOnce) {
  OpenStore(0);
  const int price = Price("Medkit");
  // Enough for two medkits but not three. At a price of 10 this is 25: the first press leaves 15,
  // the second 5, and the third is refused. An odd price works too, as the same rounded half
  // appears in each expected amount.
  gm()->m_gold = 2 * price + price / 2;
  EXPECT_FALSE(Open("HUD/Medkit"));
  ASSERT_TRUE(Press("StoreMenu/Medkit"));
  EXPECT_EQ(hero()->m_medkits, 1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::MEDKITS, -1), 1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::GOLD, -1), price + price / 2);
  EXPECT_TRUE(Open("HUD/Medkit"));
  EXPECT_EQ(TextAt("HUD/Medkit/Count"), "x1");
  ASSERT_TRUE(Press("StoreMenu/Medkit"));
  ASSERT_TRUE(Press("StoreMenu/Medkit"));
  EXPECT_EQ(hero()->m_medkits, 2) << "the third press finds too little gold";
  EXPECT_EQ(gm()->m_gold, price / 2);
}

}  // namespace
}  // namespace ts::test
