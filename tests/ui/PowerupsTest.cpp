// The three consumables used in a level: the shared cool-down, what each use spends and saves,
// the medkit's heal, and uses with nothing left.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tests/ui/HudFixture.h"

namespace ts::test {
namespace {

// Counts exist twice, live on the hero and saved in Prefs. Held reads the first and Saved the
// second, so a test can tell a use that only changed play from one that was also stored.
class PowerupsTest : public HudFixture {
 protected:
  // Call this before LoadLevel: the tests expect the hero to start the level with these saved
  // counts.
  void Stock(int grenades, int drugs, int medkits) {
    Prefs::SetInt("Grenades", grenades);
    Prefs::SetInt("Drugs", drugs);
    Prefs::SetInt("Medkits", medkits);
  }
  struct Counts {
    int grenades, drugs, medkits;
    bool operator==(const Counts&) const = default;
  };
  Counts Held() { return {hero()->m_grenades, hero()->m_drugs, hero()->m_medkits}; }
  Counts Saved() {
    // The default of -1 keeps a key that was never written apart from a count spent down to 0.
    return {Prefs::GetInt("Grenades", -1), Prefs::GetInt("Drugs", -1), Prefs::GetInt("Medkits", -1)};
  }
  void Use(int which) {
    if (which == 0) gm()->UseGrenade();
    if (which == 1) gm()->UseDrugs();
    if (which == 2) gm()->UseMedkit();
  }
};

TEST_F(PowerupsTest, AnyUseBlocksAllThreeForTwoSecondsOfGameTime) {
  for (int first = 0; first < 3; ++first) {
    SCOPED_TRACE(first);
    Stock(2, 2, 2);
    LoadLevel(EScene::Maze);
    Use(first);
    Counts after = {2, 2, 2};
    (&after.grenades)[first] = 1;
    EXPECT_EQ(Held(), after);
    EXPECT_EQ(Saved(), after);
    // Taps within the cool-down do nothing and spend nothing, also while paused for long.
    for (int other = 0; other < 3; ++other) Use(other);
    gm()->PauseGame();
    // Three paused seconds exceed the two second cool-down, so a timer that ran on during the
    // pause would let the next taps through.
    RunFor(3);
    for (int other = 0; other < 3; ++other) Use(other);
    gm()->UnpauseGame();
    RunFor(1.9);
    for (int other = 0; other < 3; ++other) Use(other);
    EXPECT_EQ(Held(), after);
    RunFor(0.15);
    // 1.9 + 0.15 gives 2.05 s of play since the use. A different item is tried, for example the
    // grenade after the medkit, (2 + 1) % 3 = 0, as the block covers all three.
    Use((first + 1) % 3);
    EXPECT_NE(Held(), after) << "ready again after 2 s of play";
  }
}

TEST_F(PowerupsTest, AMedkitIsSpentAtFullHealthAndHealsOneHeartBelowIt) {
  struct Case {
    float health, healed;
    bool heartbeat;
  } cases[] = {{2, 2, false}, {1, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    Stock(0, 0, 2);
    LoadLevel(EScene::Maze);
    hero()->m_health = c.health;
    const int sounds = SfxPlayed();
    gm()->UseMedkit();
    EXPECT_EQ(hero()->m_medkits, 1);
    EXPECT_EQ(Prefs::GetInt("Medkits", -1), 1);
    EXPECT_EQ(hero()->m_health, c.healed);
    EXPECT_EQ(SfxPlayed() > sounds, c.heartbeat);
    // The healing effect rises from the hero, 3 units up in his own space.
    int effects = 0;
    for (int i = 0; i < hero()->transform().ChildCount(); ++i) {
      GameObject* child = hero()->gameObject()->GetChild(i);
      if (child->Name() != "HealingParticles") continue;
      ++effects;
      EXPECT_FLOAT_EQ(child->transform().LocalPosition().y, 3.0f);
    }
    EXPECT_EQ(effects, c.heartbeat ? 1 : 0);
  }
}

TEST_F(PowerupsTest, WithNoneLeftAUseDoesNothingAndStartsNoCoolDown) {
  Stock(0, 0, 1);
  LoadLevel(EScene::Maze);
  hero()->m_health = 1;
  gm()->UseGrenade();
  gm()->UseDrugs();
  EXPECT_FALSE(gm()->PowerupCoolingDown());
  EXPECT_EQ(Saved(), (Counts{0, 0, 1}));
  // The medkit works at once, which shows that the two empty uses before it left no block behind.
  gm()->UseMedkit();
  EXPECT_EQ(hero()->m_health, 2);
  EXPECT_EQ(Held(), (Counts{0, 0, 0}));
}

TEST_F(PowerupsTest, AGrenadeUseThrowsOneGrenade) {
  Stock(1, 0, 0);
  LoadLevel(EScene::Maze);
  auto grenades = [] {
    int n = 0;
    // Entries can be null or already destroyed, and a grenade that still has a parent is not
    // counted as thrown.
    for (const auto& o : SceneManager::Active()->Objects())
      if (o && !o->IsDestroyed() && o->Name() == "Grenade" && !o->transform().Parent()) ++n;
    return n;
  };
  ASSERT_EQ(grenades(), 0);
  gm()->UseGrenade();
  RunFor(1.6);
  EXPECT_EQ(grenades(), 1);
}

}  // namespace
}  // namespace ts::test
