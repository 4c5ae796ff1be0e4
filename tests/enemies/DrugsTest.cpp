// The drugs powerup in a running level: every enemy of the moment freezes, one per frame, each
// for five seconds from its own freeze; what the use spends, saves and sounds.
#include "platform/store/Prefs.h"
#include "tests/enemies/EnemyFixture.h"

namespace ts::test {
namespace {

class DrugsTest : public EnemyFixture {
 protected:
  static bool Idle(Zombie* z) { return z->anim->GetBool("idle") && z->navMeshAgent->IsStopped(); }
  static int IdleCount(const std::vector<Zombie*>& zs) {
    int n = 0;
    for (Zombie* z : zs) n += Idle(z) ? 1 : 0;
    return n;
  }
};

TEST_F(DrugsTest, TenEnemiesFreezeOnePerFrameEachForFiveSecondsOfItsOwn) {
  LoadLevel();
  std::vector<Zombie*> zs;
  for (int i = 0; i < 10; ++i) zs.push_back(AddZombie({-9.0f + 2.0f * i, 0, 12}));
  Frames(2);
  hero()->m_drugs = 1;
  ASSERT_EQ(IdleCount(zs), 0);

  gm()->UseDrugs();
  EXPECT_EQ(IdleCount(zs), 0) << "the first freeze waits a frame";
  for (int k = 1; k <= 10; ++k) {
    Frames(1);
    EXPECT_EQ(IdleCount(zs), k) << "frame " << k;
  }
  // A zombie raised after the use is not affected.
  Zombie* late = AddZombie({0, 0, 14});
  Frames(3);
  EXPECT_FALSE(Idle(late));

  // 5 s after the first freeze the first walks on; the last, frozen nine frames later, does not.
  RunFor(5.0 - 13.0 / 60.0 + 0.05);
  EXPECT_FALSE(Idle(zs.front()));
  EXPECT_TRUE(Idle(zs.back()));
  RunFor(0.2);
  EXPECT_EQ(IdleCount(zs), 0);
}

TEST_F(DrugsTest, AUseSpendsSavesSoundsAndMovesTheLastKillTimeAhead) {
  LoadLevel();
  AddZombie({0, 0, 12});
  Frames(1);
  hero()->m_drugs = 2;
  SoundManager* sm = SoundManager::get();
  sm->m_alteredStateClip = spawnClip;
  const int sounds = sm->m_SFXSource->Voice().OneShotCount();

  gm()->UseDrugs();
  EXPECT_EQ(hero()->m_drugs, 1);
  EXPECT_EQ(Prefs::GetInt("Drugs", -1), 1);
  EXPECT_EQ(sm->m_SFXSource->Voice().OneShotCount(), sounds + 1);
  EXPECT_FLOAT_EQ(gm()->m_lastKillTime, Time::RealtimeSinceStartup() + 4.0f);

  // Within the shared cool-down a second use spends nothing.
  gm()->UseDrugs();
  EXPECT_EQ(hero()->m_drugs, 1);
}

}  // namespace
}  // namespace ts::test
