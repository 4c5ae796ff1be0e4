// The weapon table and the in-level weapon switch.
#include "game/WeaponCatalogue.h"
#include "tests/spine/SpineFixture.h"

namespace ts::test {
namespace {

TEST(WeaponCatalogue, IndexIsIdMinusOne) {
  std::vector<Weapon> w = WeaponCatalogue::Build();
  ASSERT_EQ(w.size(), 6u);
  for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(w[i].m_id, static_cast<int>(i) + 1);
  EXPECT_EQ(w[5].m_name, "Minigun");
  EXPECT_EQ(w[5].m_maxAmmo, 999);
}

class EquipNextWeapon : public SpineFixture {};

TEST_F(EquipNextWeapon, CyclesThroughTheOwnedList) {
  LoadLevel(EScene::Maze, 1);
  Frames(1);
  struct {
    std::vector<int> owned;
    int selected, next;
    int maxAmmo;
  } cases[] = {
      {{0}, 0, 0, 12},        // the pistol only: kept, magazine refilled
      {{0, 2, 5}, 5, 0, 12},  // wraps around
      {{0, 2, 5}, 2, 5, 999},
      {{0, 2, 5}, 3, 0, 12},    // a selection not owned: the first owned entry
      {{0, 1, 4, 3}, 4, 3, 1},  // bought during the level: appended, not sorted
  };
  for (auto& c : cases) {
    lm()->m_availableWeaponIndexes = c.owned;
    lm()->m_selectedWeaponIndex = c.selected;
    gm()->m_ammo = 0;
    gm()->EquipNextWeapon();
    EXPECT_EQ(lm()->m_selectedWeaponIndex, c.next);
    EXPECT_EQ(hero()->m_currentWeapon.m_id, c.next + 1);
    EXPECT_EQ(gm()->m_maxAmmo, c.maxAmmo);
    EXPECT_EQ(gm()->m_ammo, c.maxAmmo);
  }
  // An empty owned list (after ResetGameData) changes nothing.
  lm()->m_availableWeaponIndexes.clear();
  lm()->m_selectedWeaponIndex = 3;
  gm()->EquipNextWeapon();
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 3);
  // A damaged owned list never equips a weapon outside the table.
  lm()->m_availableWeaponIndexes = {0, 9};
  lm()->m_selectedWeaponIndex = 0;
  gm()->EquipNextWeapon();
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 0);
}

}  // namespace
}  // namespace ts::test
