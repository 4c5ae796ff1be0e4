// Tombs and zombies in the game's own maze scene: the level's tombs raise the kinds its level
// allows once it has started, and the level is won once every tomb and zombie is gone.
#include <algorithm>

#include "enemies/Spawner.h"
#include "enemies/Zombie.h"
#include "enemies/ZombieLifebar.h"
#include "tests/spine/SpineFixture.h"

namespace ts::test {
namespace {

class MazeLevel : public SpineFixture {};

TEST_F(MazeLevel, TombsRaiseTheLevelsKindsAndClearingThemWinsTheLevel) {
  LoadLevel(EScene::Maze, 1);
  Frames(1);
  std::vector<Spawner*> tombs = SceneManager::FindObjectsOfType<Spawner>();
  ASSERT_FALSE(tombs.empty());
  ASSERT_EQ(gm()->m_numEnemySpawners, static_cast<int>(tombs.size()));
  EXPECT_EQ(lm()->m_zombieConfigIndexes, std::vector<int>{0}) << "level 1 has one kind";

  gm()->StartLevel();
  RunFor(4.2);
  std::vector<Zombie*> zombies = SceneManager::FindObjectsOfType<Zombie>();
  ASSERT_EQ(zombies.size(), tombs.size()) << "one zombie per tomb, 4 s after the start";
  EXPECT_EQ(gm()->m_numEnemies, static_cast<int>(zombies.size()));
  for (Zombie* z : zombies) {
    EXPECT_EQ(z->zombieConfigIndex, 0);
    EXPECT_EQ(z->m_lifeBar->SegmentCount(), z->zombiesConfig->zombiesConfig[0].health);
  }

  const int gold = gm()->m_gold;
  for (Zombie* z : zombies) z->GetDamage(100);
  for (Spawner* t : tombs) t->GetDamage(30);
  EXPECT_EQ(gm()->m_numEnemies, 0);
  EXPECT_EQ(gm()->m_numEnemySpawners, 0);
  const int loot = zombies.front()->m_loot;
  EXPECT_EQ(gm()->m_gold,
            gold + static_cast<int>(zombies.size()) * loot + static_cast<int>(tombs.size()) * 10);
  RunFor(3.1);
  EXPECT_TRUE(gm()->LevelWon());
}

}  // namespace
}  // namespace ts::test
