// The bot fighting the first boss with the shotgun and nothing else, with taps alone.
#include <gtest/gtest.h>

#include "enemies/Boss.h"
#include "tests/bot/BotSession.h"

namespace ts::test {
namespace {

TEST(BossBot, BeatsTheFirstBossWithTheShotgunAndSavesTheNextWorld) {
  BotSession session(7);
  Prefs::SetString(PrefKeys::AVAILABLE_WEAPONS, "0,2");
  Prefs::SetInt(PrefKeys::SELECTED_WEAPON, 2);
  session.Load(10);
  GameManager* gm = SceneManager::FindObjectOfType<GameManager>();
  ASSERT_TRUE(gm && gm->m_boss);
  const Boss* boss = gm->m_boss.get();
  BotSession::Result r = session.Play(600);
  EXPECT_TRUE(r.won) << "after " << r.gameTime << " s";
  EXPECT_FALSE(r.lost);
  EXPECT_TRUE(!gm->m_boss || boss->m_dead);
  EXPECT_GT(r.stats.shots, 20) << "the boss takes many shotgun blasts";
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL, 0), 11);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::MAX_WORLD, 0), 2);
}

}  // namespace
}  // namespace ts::test
