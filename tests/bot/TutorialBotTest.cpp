// The bot plays the tutorial through to its end with taps alone, whatever the seed.
#include <gtest/gtest.h>

#include "enemies/Tutorial.h"
#include "tests/bot/BotSession.h"

namespace ts::test {
namespace {

TEST(TutorialBot, FinishesTheTutorialEveryTime) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    BotSession session(seed);
    SceneManager::LoadScene(static_cast<int>(EScene::Tutorial));
    BotSession::Result r = session.Play(120);
    EXPECT_TRUE(r.won);
    EXPECT_FALSE(r.lost);
    EXPECT_EQ(r.stats.tombsDestroyed, 3);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::TUTORIALIZED, 0), 1);
    EXPECT_EQ(SceneManager::FindObjectOfType<Tutorial>()->m_phase, 2);
    EXPECT_GT(session.Bot().Taps(), 0);
  }
}

}  // namespace
}  // namespace ts::test
