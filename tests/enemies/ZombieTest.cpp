// Zombies in a running level: taking their kind, chasing and biting the hero, damage, death and
// what a death pays and reports, idling under the fear powerup.
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Tweens.h"
#include "platform/physics/Collider.h"
#include "tests/enemies/EnemyFixture.h"

namespace ts::test {
namespace {

// Runs zombies frame by frame in a loaded level and checks their state from outside. A test loads
// a level, adds a zombie of one of the fixture's kinds and usually steps one frame before reading
// its settings or hurting it. Damage, fear and fleeing are then started by direct calls, while
// walking and biting come from letting game time run. The results are read from several places:
// the zombie, its agent and animator, the hero, the game manager's gold and enemy count, and the
// number of sounds played.
class ZombieTest : public EnemyFixture {};

TEST_F(ZombieTest, ACopyTakesTheKindWrittenIntoTheTemplate) {
  LoadLevel();
  struct Case {
    int kind, meshIndex;
    float size;
    int health, loot;
    float speed;
  } cases[] = {{kWeak, 1, 1.0f, 3, 2, 3.0f}, {kTough, 3, 1.2f, 10, 5, 2.0f}};
  // Both kinds are made in the same level, one after the other, so the second copy must not keep
  // anything of the first, such as its active model or its size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Zombie* z = AddZombie({5, 0, 5}, c.kind);
    Frames(1);
    EXPECT_EQ(z->zombieConfigIndex, c.kind);
    GameObject* models = z->gameObject()->GetChild(0);
    EXPECT_TRUE(models->GetChild(0)->ActiveSelf()) << "child 0 is shared by every variant";
    // Starts at 1 because child 0 stays on for all kinds. From there the loop index is the mesh
    // index: for the tough kind only child 3 may be active.
    for (int i = 1; i < models->transform().ChildCount(); ++i)
      EXPECT_EQ(models->GetChild(i)->ActiveSelf(), i == c.meshIndex) << i;
    EXPECT_EQ(z->transform().LocalScale(), (Vec3{c.size, c.size, c.size}));
    EXPECT_EQ(z->m_health, c.health);
    EXPECT_EQ(z->m_max_health, c.health);
    EXPECT_EQ(z->m_loot, c.loot);
    EXPECT_EQ(z->navMeshAgent->speed, c.speed);
    EXPECT_EQ(z->navMeshAgent->angularSpeed, 200);
    EXPECT_EQ(z->navMeshAgent->acceleration, 12);
    EXPECT_TRUE(z->navMeshAgent->Enabled());
    EXPECT_EQ(z->m_lifeBar->SegmentCount(), c.health);
  }
}

TEST_F(ZombieTest, AKindOutsideTheTableKeepsTheTemplateSettings) {
  LoadLevel();
  // Capturing starts before the zombie is added, so the error is caught whether it is logged on
  // creation or in the first frame.
  Log::Capture capture;
  Zombie* z = AddZombie({5, 0, 5}, 7);
  Frames(1);
  EXPECT_EQ(z->m_health, 1);  // the template's own default
  EXPECT_EQ(z->m_lifeBar->SegmentCount(), 1);
  EXPECT_TRUE(capture.Contains("zombie kind 7 is not in the zombie table", LogLevel::Error));
}

TEST_F(ZombieTest, HitsToKillFollowTheBulletDamage) {
  LoadLevel();
  struct Case {
    const char* weapon;
    float damage;
    int hitsToDie;
  } cases[] = {{"pistol", 1, 3}, {"assault rifle", 2, 2}, {"rifle", 4, 1}, {"grenade", 30, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    Zombie* z = AddZombie({5, 0, 5}, kWeak);  // health 3
    Frames(1);
    // Checks that the zombie is alive before each hit, so death must come on exactly the last one.
    // With damage 2, health 3 goes to 1 and the second hit kills.
    for (int hit = 1; hit <= c.hitsToDie; ++hit) {
      EXPECT_FALSE(z->m_dead) << "before hit " << hit;
      z->GetDamage(c.damage);
    }
    EXPECT_TRUE(z->m_dead);
    EXPECT_EQ(OneShots(z), c.hitsToDie) << "one gargle per hit";
  }
}

TEST_F(ZombieTest, AKillPaysTheLootTimesTheWholeMultiplier) {
  // The multiplier is cut to a whole number before it is applied to the loot: 2.7 pays 2 × 2 = 4,
  // where cutting the product 5.4 would pay 5. Likewise 3.5 pays 6 and not 7.
  struct Case {
    float multiplier;
    int gold;
  } cases[] = {{1, 2}, {2.7f, 4}, {3.5f, 6}, {10, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.multiplier);
    LoadLevel(ELevelType::Tutorial);  // kills there leave the multiplier alone
    // A known starting sum shows that the pay is added to the gold already held.
    gm()->m_gold = 100;
    gm()->m_goldMultiplierBonus = c.multiplier;
    Zombie* z = AddZombie({5, 0, 5}, kWeak);  // loot 2
    Frames(1);
    z->GetDamage(3);
    EXPECT_EQ(gm()->m_gold, 100 + c.gold);
    EXPECT_EQ(canvas()->m_goldGainTxt->Text(), "+" + std::to_string(c.gold));
    EXPECT_EQ(Count("Coin", z->gameObject()), c.gold) << "one rising coin per gold piece";
    EXPECT_TRUE(Tweens::IsTweening(canvas()->m_gold->gameObject())) << "the gold label punches";
  }
}

TEST_F(ZombieTest, AMazeKillIsRegisteredWithTheMaximumHealthAfterItIsPaid) {
  LoadLevel(ELevelType::Maze);
  Zombie* z = AddZombie({5, 0, 5}, kTough);  // health 10, loot 5
  Frames(1);
  z->GetDamage(4);
  // The two hits add up to exactly 10, so reaching zero health is enough to die. The spree value
  // below uses the full 10, about 0.316; the 6 points left before this hit would give about 0.245.
  z->GetDamage(6);
  EXPECT_NEAR(gm()->m_killingSpreeValue, 0.1f * std::sqrt(10.0f), 1e-5f);
  EXPECT_EQ(gm()->m_gold, 5);
}

TEST_F(ZombieTest, ADeadZombieLiesThirtySecondsAndIgnoresEverything) {
  LoadLevel(ELevelType::Tutorial);
  Zombie* z = AddZombie({5, 0, 5}, kWeak);
  Zombie* other = AddZombie({-5, 0, 5}, kWeak);
  ASSERT_EQ(gm()->m_numEnemies, 2);
  Frames(1);
  hero()->targetedEnemy = z->gameObject();
  // Set by hand so that the later check can see the kill clear it.
  hero()->anim->SetBool("Shoot_b", true);
  // The loop and checks further down test this reference to learn when the zombie is gone. The
  // plain pointer cannot tell them that.
  Ref<Zombie> body = z;

  z->GetDamage(5);
  EXPECT_TRUE(z->m_dead);
  EXPECT_EQ(gm()->m_numEnemies, 1) << "a kill lowers the enemy count";
  EXPECT_FALSE(hero()->targetedEnemy) << "the hero lets go of its dead target";
  EXPECT_FALSE(hero()->anim->GetBool("Shoot_b"));
  for (Collider* c : z->gameObject()->GetComponentsInChildren<Collider>(true))
    EXPECT_FALSE(c->Enabled()) << c->gameObject()->Name();
  EXPECT_FALSE(z->navMeshAgent->Enabled());
  EXPECT_TRUE(z->anim->GetBool("dead"));
  EXPECT_GE(z->anim->GetInt("deathType"), 0);
  EXPECT_LE(z->anim->GetInt("deathType"), 3);
  EXPECT_FALSE(z->m_lifeBar->gameObject()->ActiveSelf());
  EXPECT_EQ(Count("Death"), 1);

  // Damage to the body (a grenade, the boss's death) changes nothing.
  const int gold = gm()->m_gold;
  const float health = z->m_health;
  z->GetDamage(5000);
  EXPECT_EQ(gm()->m_gold, gold);
  EXPECT_EQ(gm()->m_numEnemies, 1);
  EXPECT_EQ(z->m_health, health);
  EXPECT_EQ(OneShots(z), 1) << "no gargle from a body";
  EXPECT_EQ(Count("Death"), 1);

  // The other zombie is still the hero's business.
  EXPECT_FALSE(other->m_dead);
  // No frame has run since the kill, so this is still the time of death.
  const float start = Time::Now();
  while (body && Time::Now() - start < 29.9f) Frames(1);
  ASSERT_TRUE(body) << "removed too early";
  // The two counts differ on purpose here: the manager's enemy count fell at the kill, while the
  // search still finds the body until it is removed.
  EXPECT_EQ(Enemy::FindAll().size(), 2u) << "the body still counts among the enemies";
  // Passes the 30 second mark from just below it: 29.9 + 0.2 = 30.1.
  RunFor(0.2);
  EXPECT_FALSE(body) << "removed after 30 s";
  EXPECT_EQ(Enemy::FindAll().size(), 1u);
}

TEST_F(ZombieTest, BitesRepeatOnEveryPathCheckNearTheHero) {
  // A hero of many health points takes every bite, so the bites can be counted.
  struct Case {
    // The pace depends on the level type. Nine or ten bites in 3 seconds is one about every 0.3 s,
    // with one bite of slack for timing; in the boss fight only two fit into 6.5 seconds.
    ELevelType type;
    double seconds;
    int minBites, maxBites;
  } cases[] = {{ELevelType::Maze, 3.0, 9, 10}, {ELevelType::BossFight, 6.5, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    LoadLevel(c.type);
    hero()->m_health = 100;
    Zombie* z = AddZombie({1.5f, 0, 0}, kWeak);
    RunFor(c.seconds);
    // A bite costs one health point, so the health lost is the number of bites: 100 down to 90
    // means 10.
    const int bites = static_cast<int>(100 - hero()->m_health);
    EXPECT_GE(bites, c.minBites);
    EXPECT_LE(bites, c.maxBites);
    EXPECT_EQ(z->mAudioSource->Voice().OneShotCount(), bites) << "one bite sound per bite";
  }
}

TEST_F(ZombieTest, BitesDuringTheHerosInvulnerabilityAreSilentAndAfterItsDeathItFeeds) {
  LoadLevel();
  Zombie* z = AddZombie({1.5f, 0, 0}, kWeak);
  const AudioVoice& voice = z->GetComponent<AudioSource>()->Voice();
  // Until the first bite lands.
  for (int i = 0; i < 120 && hero()->m_health == 2; ++i) Frames(1);
  ASSERT_EQ(hero()->m_health, 1);
  EXPECT_EQ(voice.OneShotCount(), 1);
  RunFor(0.35);  // the next bite, 0.3 s later, is refused
  EXPECT_EQ(hero()->m_health, 1);
  EXPECT_EQ(voice.OneShotCount(), 1) << "a refused bite makes no sound";
  EXPECT_FALSE(z->anim->GetBool("eat"));

  RunFor(5.0);  // the invulnerability is over: the next bite kills
  EXPECT_TRUE(hero()->m_dead);
  EXPECT_EQ(voice.OneShotCount(), 2);
  EXPECT_TRUE(z->anim->GetBool("eat"));
  RunFor(1.0);
  EXPECT_EQ(voice.OneShotCount(), 2) << "the dead hero takes no more bites";
}

TEST_F(ZombieTest, AZombieFarFromTheHeroWalksToItAndDoesNotBiteFromAfar) {
  LoadLevel();
  Zombie* z = AddZombie({10, 0, 0}, kWeak);  // speed 3
  RunFor(1.0);
  EXPECT_EQ(hero()->m_health, 2);
  // At speed 3 the zombie covers at most 3 units in the first second, from 10 to 7. The limit of 8
  // leaves room for speeding up.
  EXPECT_LT(z->transform().Position().x, 8.0f) << "walking toward the hero";
  RunFor(4.0);
  EXPECT_LT(Distance(z->transform().Position(), hero()->transform().Position()), 3.0f);
  // Exactly one bite has counted by now; a second accepted one would have killed the hero.
  EXPECT_EQ(hero()->m_health, 1);
}

TEST_F(ZombieTest, AFrightenedZombieResumesWhenShotOrAfterItsTime) {
  for (bool shot : {false, true}) {
    SCOPED_TRACE(shot);
    LoadLevel();
    Zombie* z = AddZombie({12, 0, 0}, kTough);
    Frames(1);
    z->BeIdleForSeconds(5);
    EXPECT_TRUE(z->navMeshAgent->IsStopped());
    EXPECT_TRUE(z->anim->GetBool("idle"));
    RunFor(1.0);
    if (shot) {
      // The tough kind has 10 health, so this hit wakes it without killing it.
      z->GetDamage(1);
      EXPECT_FALSE(z->navMeshAgent->IsStopped()) << "a hit wakes it at once";
      EXPECT_FALSE(z->anim->GetBool("idle"));
      continue;
    }
    // Brackets the 5 seconds of fear: 1.0 + 3.9 = 4.9 is still inside, and 0.2 more makes 5.1.
    RunFor(3.9);
    EXPECT_TRUE(z->navMeshAgent->IsStopped());
    RunFor(0.2);
    EXPECT_FALSE(z->navMeshAgent->IsStopped());
    EXPECT_FALSE(z->anim->GetBool("idle"));
  }
}

TEST_F(ZombieTest, AFleeingZombieHeadsThirtyUnitsAwayFromTheHero) {
  LoadLevel();
  Zombie* z = AddZombie({0, 0, 4}, kWeak);
  Frames(1);
  z->Flee({});
  // The 30 units count from the zombie and not from the hero at the origin: 4 + 30 = 34. The
  // tolerance of 0.5 is small enough to tell this from 30.
  EXPECT_NEAR(z->navMeshAgent->Destination().z, 34.0f, 0.5f);
  EXPECT_NEAR(z->navMeshAgent->Destination().x, 0.0f, 0.5f);
  EXPECT_FALSE(z->navMeshAgent->IsStopped());
  // The idle flag is set although the agent keeps moving, so it does not mean that the zombie
  // stands still.
  EXPECT_TRUE(z->anim->GetBool("idle"));
}

}  // namespace
}  // namespace ts::test
