// The bot uses the consumables it holds through their HUD buttons only: a medkit once the hero
// is down to his last heart, never at full health.
#include <gtest/gtest.h>

#include "combat/Hero.h"
#include "game/GameManager.h"
#include "platform/core/SceneManager.h"
#include "tests/bot/BotSession.h"

namespace ts::test {
namespace {

TEST(BotPowerups, AMedkitOnTheLastHeartThroughItsButton) {
  BotSession session(3);
  Prefs::SetInt(PrefKeys::MEDKITS, 1);
  session.Load(3);
  session.Play(2.0);
  Hero* hero = SceneManager::FindObjectOfType<GameManager>()->m_hero.get();
  EXPECT_EQ(hero->m_medkits, 1) << "not at full health";
  hero->m_health = 1;
  hero->m_invulnerable = true;  // no bite in between
  session.Play(1.5);
  EXPECT_EQ(hero->m_medkits, 0);
  EXPECT_EQ(hero->m_health, 2);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::MEDKITS, -1), 0);
}

}  // namespace
}  // namespace ts::test
