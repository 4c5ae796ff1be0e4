// Tombs in a running level: the spawn timer, the warning and the spawn, the level's maximum of
// living enemies, the zombie kinds, damage, destruction and sinking.
#include "platform/core/Log.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"
#include "tests/enemies/EnemyFixture.h"

namespace ts::test {
namespace {

class SpawnerTest : public EnemyFixture {
 protected:
  // Sets only the flag the tombs wait for, without going through the manager's own StartLevel.
  void StartLevel() { gm()->m_levelStarted = true; }
  int Warnings(const Spawner* s) { return Count("Warning", s->gameObject()); }
  // The same effect template serves the spawn and the hits, so a test that counts hits must not
  // let a zombie rise at the tomb.
  int HitEffects(const Spawner* s) { return Count("SpawnParticles", s->gameObject()); }
};

// With a period of 8 s, warnings fall at 3 s and 11 s and zombies at 4 s and 12 s, each probed
// 0.05 s before or after it is due.
TEST_F(SpawnerTest, FirstWarningThreeSecondsInThenAZombieASecondLaterAndEveryPeriod) {
  LoadLevel();
  StartLevel();
  Spawner* tomb = AddTomb({8, 0, 8});
  const float t0 = Time::Now();
  // Takes a time since the tomb was added, not since the last call, so the rounding to whole
  // frames does not add up.
  auto at = [&](float t) {
    while (Time::Now() - t0 < t) Frames(1);
  };
  at(2.95f);
  EXPECT_EQ(Warnings(tomb), 0);
  at(3.05f);
  EXPECT_EQ(tomb->m_spawnTime, 8);
  EXPECT_EQ(Warnings(tomb), 1);
  const AudioVoice& voice = tomb->GetComponent<AudioSource>()->Voice();
  ASSERT_EQ(voice.OneShots().size(), 1u) << "the spawn sound on the tomb's own source";
  EXPECT_EQ(voice.OneShots()[0].clip, spawnClip);
  at(3.95f);
  EXPECT_EQ(Zombies().size(), 0u);
  at(4.05f);
  ASSERT_EQ(Zombies().size(), 1u);
  EXPECT_EQ(gm()->m_numEnemies, 1);
  EXPECT_NEAR(Zombies()[0]->transform().Position().x, 8, 0.1f) << "raised at the tomb";
  EXPECT_EQ(HitEffects(tomb), 1) << "the spawn effect at the tomb";
  at(10.95f);
  EXPECT_EQ(Warnings(tomb), 1);
  at(12.05f);
  EXPECT_EQ(Zombies().size(), 2u);
}

TEST_F(SpawnerTest, NothingRisesBeforeTheFirstTapHoweverLongTheWait) {
  LoadLevel();
  Spawner* tomb = AddTomb({8, 0, 8});
  RunFor(30);
  EXPECT_EQ(Warnings(tomb), 0);
  EXPECT_EQ(Zombies().size(), 0u);
  StartLevel();  // the next tick spawns
  // The wait is longer than one 8 s period and shorter than two, so it holds exactly one tick
  // wherever the timer stands.
  RunFor(8.5);
  EXPECT_EQ(Warnings(tomb), 1);
}

TEST_F(SpawnerTest, ASleepingTombStartsItsTimerWhenWoken) {
  LoadLevel();
  StartLevel();
  Spawner* tomb = AddTomb({8, 0, 8});
  // Disabled before any frame has run, so the timer has not begun; the 10 s asleep must not count
  // towards the first 3 s.
  tomb->SetEnabled(false);
  RunFor(10);
  EXPECT_EQ(Warnings(tomb), 0);
  tomb->SetEnabled(true);
  RunFor(2.9);
  EXPECT_EQ(Warnings(tomb), 0);
  RunFor(0.2);
  EXPECT_EQ(Warnings(tomb), 1);
}

TEST_F(SpawnerTest, SpawningStopsAtTheMaximumAndResumesAfterAKill) {
  LoadLevel();
  StartLevel();
  lm()->m_maxEnemies = 2;
  Spawner* tomb = AddTomb({8, 0, 8});
  // Equal bounds pin the period to 2 s. The zombie follows its warning by 1 s, so it is already
  // counted when the next tick tests the maximum, and the count stops at exactly 2.
  tomb->m_minSpawnTime = tomb->m_maxSpawnTime = 2;
  RunFor(20);
  EXPECT_EQ(gm()->m_numEnemies, 2);
  EXPECT_EQ(Zombies().size(), 2u);
  Zombies()[0]->GetDamage(100);
  EXPECT_EQ(gm()->m_numEnemies, 1);
  RunFor(2.1);  // the next tick warns, the zombie follows 1 s later
  RunFor(1.0);
  EXPECT_EQ(gm()->m_numEnemies, 2);
  EXPECT_EQ(Zombies().size(), 3u) << "two alive and the body";
}

TEST_F(SpawnerTest, TombsWarningTogetherAllSpawnIntoTheLastFreeSlot) {
  LoadLevel();
  StartLevel();
  lm()->m_maxEnemies = 1;
  // All three tombs are added in the same frame, so they warn together at 3 s while the count is
  // still 0, below the maximum of 1, and each raises its zombie at 4 s.
  for (float x : {-8.0f, 0.0f, 8.0f}) AddTomb({x, 0, 8});
  RunFor(4.1);
  EXPECT_EQ(gm()->m_numEnemies, 3) << "the maximum is tested at warning time only";
  // Runs past the second tick at 11 s and its spawn at 12 s; with three living enemies against a
  // maximum of 1, that tick must raise nothing.
  RunFor(8);
  EXPECT_EQ(gm()->m_numEnemies, 3);
}

TEST_F(SpawnerTest, TheZombieKindIsDrawnFromTheLevelsAllowedKinds) {
  struct Case {
    std::vector<int> allowed;
    int zombies;
    // The -1 of the empty case is never used as an index, since no zombie is raised to compare it
    // with.
    int kind;  // of every zombie raised
  } cases[] = {{{kBig}, 1, kBig}, {{kTough}, 1, kTough}, {{}, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.allowed.size());
    LoadLevel();
    StartLevel();
    // Replaces the allowed kinds before the first spawn at 4 s, which is early enough for the draw
    // to use them.
    lm()->m_zombieConfigIndexes = c.allowed;
    AddTomb({8, 0, 8});
    Log::Capture capture;
    RunFor(4.1);
    ASSERT_EQ(Zombies().size(), static_cast<size_t>(c.zombies));
    EXPECT_EQ(gm()->m_numEnemies, c.zombies);
    for (Zombie* z : Zombies()) {
      EXPECT_EQ(z->zombieConfigIndex, c.kind);
      EXPECT_EQ(z->m_max_health, z->zombiesConfig->zombiesConfig[c.kind].health);
    }
    if (c.zombies == 0) {
      EXPECT_TRUE(capture.Contains("no zombie kind is allowed", LogLevel::Warning));
    }
  }
}

TEST_F(SpawnerTest, ATombDestroyedDuringItsWarningStillReleasesThatZombie) {
  LoadLevel();
  StartLevel();
  Spawner* tomb = AddTomb({8, 0, 8});
  // Stops between the warning at 3 s and the spawn at 4 s, so the hit lands while a zombie is
  // pending.
  RunFor(3.5);
  ASSERT_EQ(Warnings(tomb), 1);
  tomb->GetDamage(30);
  RunFor(0.6);
  EXPECT_EQ(Zombies().size(), 1u);
  EXPECT_EQ(gm()->m_numEnemies, 1);
  // Covers the tick that would have come at 11 s and its zombie at 12 s.
  RunFor(10);
  EXPECT_EQ(Zombies().size(), 1u) << "and no more after it";
}

TEST_F(SpawnerTest, DamageDestroysOnceAndEveryHitShowsTheHitEffect) {
  struct Case {
    const char* source;
    float damage;
    // The counts fit a health of 6: a rifle hit of 4 leaves 2, and the second takes it to -2, so
    // health may end below zero.
    int hitsToDestroy;
  } cases[] = {{"pistol", 1, 6},
               {"assault rifle", 2, 3},
               {"rifle", 4, 2},
               {"grenade", 30, 1},
               {"boss death", 5000, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    LoadLevel();
    // The level is left unstarted, so no spawn effect mixes with the hit effects counted below.
    Spawner* tomb = AddTomb({8, 0, 8});
    Frames(1);
    for (int hit = 1; hit <= c.hitsToDestroy; ++hit) {
      EXPECT_GT(tomb->m_health, 0) << "before hit " << hit;
      tomb->GetDamage(c.damage);
      EXPECT_EQ(HitEffects(tomb), hit);
    }
    EXPECT_LE(tomb->m_health, 0);
    // LoadLevel sets the count to 1 and AddTomb does not raise it, so one destroyed tomb brings it
    // to 0, and a second death would show as -1.
    EXPECT_EQ(gm()->m_numEnemySpawners, 0);
    // A destroyed tomb takes no more damage and dies only once.
    tomb->GetDamage(c.damage);
    EXPECT_EQ(HitEffects(tomb), c.hitsToDestroy);
    EXPECT_EQ(gm()->m_numEnemySpawners, 0);
    EXPECT_EQ(gm()->m_gold, 10);
  }
}

TEST_F(SpawnerTest, ADestroyedTombPaysTenAtAnyMultiplierThenSinksAndGoes) {
  for (float multiplier : {1.0f, 3.5f, 10.0f}) {
    SCOPED_TRACE(multiplier);
    LoadLevel();
    // Needed for the missing warning to mean anything: the first tick, at 3 s, falls within the
    // 4.8 s run below.
    StartLevel();
    gm()->m_goldMultiplierBonus = multiplier;
    Spawner* tomb = AddTomb({8, 0, 8});
    Zombie* z = AddZombie({-8, 0, 8});
    Frames(1);
    hero()->targetedEnemy = z->gameObject();  // aiming at something else
    hero()->anim->SetBool("Shoot_b", true);
    // The reference turns false once the object is destroyed, so it can still be tested at the
    // end, when the plain tomb pointer must no longer be used.
    Ref<GameObject> object = tomb->gameObject();
    const float killing = gm()->m_killingSpreeValue;

    // Damage equal to the full health is enough: a tomb at exactly 0 is destroyed.
    tomb->GetDamage(6);
    EXPECT_EQ(gm()->m_gold, 10);
    EXPECT_EQ(canvas()->m_goldGainTxt->Text(), "+10");
    EXPECT_EQ(Count("Coin", object.get()), 10);
    EXPECT_EQ(Count("Destroyed"), 1);
    EXPECT_EQ(gm()->m_killingSpreeValue, killing) << "a tomb is not a registered kill";
    EXPECT_FALSE(object->GetComponent<Collider>()->Enabled());
    const AudioVoice& voice = tomb->GetComponent<AudioSource>()->Voice();
    ASSERT_EQ(voice.OneShots().size(), 1u);
    EXPECT_EQ(voice.OneShots()[0].clip, destroyedClip);
    EXPECT_FALSE(hero()->targetedEnemy) << "the hero stops aiming, whatever its target";
    EXPECT_FALSE(hero()->anim->GetBool("Shoot_b"));
    EXPECT_TRUE(Tweens::IsTweening(canvas()->m_gold->gameObject()));

    // It no longer warns, sinks at half a unit per second and is gone after 5 s.
    RunFor(4.8);
    ASSERT_TRUE(object);
    // 4.8 s at half a unit per second gives 2.4 units below the floor.
    EXPECT_NEAR(object->transform().Position().y, -2.4f, 0.1f);
    EXPECT_NEAR(object->transform().Position().x, 8.0f, 0.01f) << "it shivers a little";
    EXPECT_EQ(Count("Warning", object.get()), 0);
    // Brings the total to 5.1 s, just past the 5 s after which the object is removed.
    RunFor(0.3);
    EXPECT_FALSE(object);
  }
}

}  // namespace
}  // namespace ts::test
