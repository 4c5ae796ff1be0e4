// The boss in a running boss fight: its set-up from the boss table, the action cycle and its
// timing, summons of minions and tombs, teleports, the tint, and the death that clears the
// arena.
#include <cmath>

#include "content/boss/BossObject.h"
#include "enemies/Boss.h"
#include "platform/render/MeshRenderer.h"
#include "tests/enemies/EnemyFixture.h"

namespace ts::test {
namespace {

// Drives a boss through a level in game time and checks what it does to the scene and to the
// GameManager's counters. LoadFight builds the level with the boss asleep, and Wake gives the
// first tap, on which the boss takes its values from the table; a test has to call them in that
// order. After that a test either lets the timer run with Until, or calls a step of the boss by
// hand to skip the wait and uses RunFor to let the warning run out.
class BossTest : public EnemyFixture {
 protected:
  // Five records told apart by their model, health and loot.
  static std::shared_ptr<BossesConfig> Table() {
    auto t = std::make_shared<BossesConfig>();
    for (int i = 0; i < 5; ++i) {
      BossConfig b;
      // Models run backwards from 5 to 1 while health goes from 20 to 100 and loot from 100 to
      // 104, so record 2 has model 3, health 60 and loot 102.
      b.meshIndex = 5 - i;
      b.health = 20 * (i + 1);
      b.loot = 100 + i;
      b.speed = 2.0f + static_cast<float>(i);
      b.acceleration = 6;
      b.actionFrequencyInit = 5;
      b.actionFrequencyRepeat = 3;
      b.distanceEnemySpawn = 6;
      b.numEnemiesPerSpawning = 4;
      t->bossesConfig.push_back(b);
    }
    return t;
  }

  // A boss-fight level at `level` with the boss asleep at (0, 0, 10) facing the hero.
  Boss* LoadFight(int level, std::shared_ptr<BossesConfig> table = Table()) {
    // The level picks the record, so it has to be saved before the boss wakes.
    Prefs::SetInt("Level", level);
    bossEffects.clear();
    Boss* made = nullptr;
    LoadLevel(ELevelType::BossFight, [&](Scene& scene) {
      made = BossObject::Create(scene, {0, 0, 10}, {0, 0, 0});
      made->bossesConfig = table;
      made->m_enemySpawnerPrefab = tombTemplate = store->CreateObject("BossTomb");
      tombTemplate->SetTag("Spawner");
      tombTemplate->AddComponent<BoxCollider>();
      tombTemplate->AddComponent<AudioSource>();
      tombTemplate->AddComponent<Spawner>();
      // A centre and half sizes: a landing spot has x from -12 to 12 and z from -8 to 8.
      made->m_teleportZoneBounds = {{0, 0, 0}, {12, 0, 8}};
    });
    for (const char* name : {"TeleportWarning", "TeleportFlash", "BossDeath"})
      bossEffects.push_back(store->CreateObject(name));
    gm()->m_bossTeleportWarningParticlesPrefab = bossEffects[0];
    gm()->m_bossTeleportParticlesPrefab = bossEffects[1];
    gm()->m_bossDeathParticlesPrefab = bossEffects[2];
    // Set by hand, so that with no minions about the boss's death alone brings the total to 0.
    gm()->m_numEnemies = 1;  // the boss
    gm()->m_numEnemySpawners = 0;
    gm()->m_boss = made;
    return made;
  }
  // The first tap: the boss wakes and sets itself up.
  void Wake() {
    gm()->StartLevel();
    Frames(1);
  }
  NavMeshAgent* Agent(Boss* b) { return b->navMeshAgent.get(); }
  int Tombs() {
    int n = 0;
    // Adds 1 only for a spawner with health left, so a destroyed tomb still in the scene does not
    // count.
    for (Spawner* s : SceneManager::FindObjectsOfType<Spawner>()) n += s->m_health > 0;
    return n;
  }
  // Runs until `seconds` of game time have passed since `t0`.
  void Until(float t0, float seconds) {
    while (Time::Now() - t0 < seconds) Frames(1);
  }

  GameObject* tombTemplate = nullptr;
  std::vector<GameObject*> bossEffects;
};

TEST_F(BossTest, Level30UsesRecordTwoAndShowsOnlyItsModel) {
  Boss* boss = LoadFight(30);
  EXPECT_FALSE(boss->gameObject()->ActiveSelf()) << "asleep until the first tap";
  Wake();
  EXPECT_EQ(boss->RecordIndex(), 2);
  EXPECT_EQ(boss->m_health, 60);
  EXPECT_EQ(boss->m_max_health, 60);
  EXPECT_EQ(boss->m_loot, 102);
  EXPECT_FLOAT_EQ(Agent(boss)->speed, 4.0f);
  GameObject* holder = boss->gameObject()->GetChild(0);
  // The shared child is at 0 and the five models at 1 to 5, so meshIndex is itself the child
  // index: record 2 shows child 5 - 2 = 3.
  ASSERT_EQ(holder->transform().ChildCount(), 6);
  EXPECT_TRUE(holder->GetChild(0)->ActiveSelf()) << "the shared child keeps its state";
  for (int i = 1; i < 6; ++i) EXPECT_EQ(holder->GetChild(i)->ActiveSelf(), i == 3) << i;
  EXPECT_FLOAT_EQ(boss->GetCurrentHealthRatio(), 1.0f);

  // Outside the boss levels the record stays inside the table.
  EXPECT_EQ(Boss::RecordIndexForLevel(10, 5), 0);
  EXPECT_EQ(Boss::RecordIndexForLevel(50, 5), 4);
  EXPECT_EQ(Boss::RecordIndexForLevel(51, 5), 4);
  EXPECT_EQ(Boss::RecordIndexForLevel(5, 5), 0);
  // An empty table has no record to fall back on, so the answer is -1 and not a clamped index.
  EXPECT_EQ(Boss::RecordIndexForLevel(10, 0), -1);
}

TEST_F(BossTest, StopsFiveSecondsInWarnsOfTheJumpThreeLaterAndJumpsASecondAfter) {
  Boss* boss = LoadFight(10);
  Wake();
  // The times follow from the record: the first step at actionFrequencyInit = 5 s, the next
  // actionFrequencyRepeat = 3 s later at 8 s, and the jump one second after its warning at 9 s.
  // Each is checked 0.1 s before and after, because Until stops on a whole frame and can overshoot
  // a little.
  const float t0 = Time::Now();
  Until(t0, 4.9f);
  EXPECT_FALSE(Agent(boss)->IsStopped());
  Until(t0, 5.1f);
  EXPECT_TRUE(Agent(boss)->IsStopped()) << "stopped to summon";
  EXPECT_TRUE(boss->anim->GetBool("idle"));
  Until(t0, 7.9f);
  EXPECT_EQ(Count("TeleportWarning"), 0);
  Until(t0, 8.1f);
  EXPECT_EQ(Count("TeleportWarning"), 2) << "where it stands and where it will appear";
  EXPECT_TRUE(boss->TeleportPending());
  const Vec3 target = boss->teleportPosition;
  EXPECT_LE(std::fabs(target.x), 12.0f);
  EXPECT_LE(std::fabs(target.z), 8.0f);
  EXPECT_EQ(target.y, 0);
  Until(t0, 8.9f);
  EXPECT_GT(Distance(boss->transform().Position(), target), 0.5f);
  Until(t0, 9.1f);
  // The boss is already walking again: at speed 2 it covers about 0.2 units in 0.1 s, so an exact
  // match with the target would fail.
  EXPECT_LT(Distance(boss->transform().Position(), target), 0.6f);
  EXPECT_EQ(Count("TeleportFlash"), 2) << "a flash at both ends of the jump";
  EXPECT_FALSE(Agent(boss)->IsStopped()) << "walks again after the jump";
  EXPECT_FALSE(boss->anim->GetBool("idle"));
}

TEST_F(BossTest, MinionFanRaisesAndCountsEveryMinionWhereTheWarningsStood) {
  Boss* boss = LoadFight(10);
  Wake();
  boss->transform().SetRotation(Quat::Identity());  // facing +z
  const Vec3 from = boss->transform().Position();
  // Side factors -1, -0.5, 0, 0.5: from 45 degrees left of straight ahead to the right.
  const float expectedAngles[] = {-45.0f, -26.565f, 0.0f, 26.565f};
  for (int i = 0; i < 4; ++i) {
    const Vec3 d = boss->MinionPosition(i) - from;
    // The side factor is added to the forward direction and the sum is scaled to
    // distanceEnemySpawn. Factor -0.5 gives atan(-0.5) = -26.565 degrees. Without the scaling to a
    // fixed length, factor -1 would land at 6 * sqrt(2), about 8.5 units away, instead of 6.
    EXPECT_NEAR(d.Length(), 6.0f, 1e-3f) << i;
    EXPECT_NEAR(std::atan2(d.x, d.z) * 180 / kPi, expectedAngles[i], 0.01f) << i;
  }
  const int enemiesBefore = gm()->m_numEnemies;
  std::vector<Vec3> warned;
  // Taken before the summons and the hit, because MinionPosition follows the boss and he walks on
  // during the warning. The minions must rise at these spots, not around his later position.
  for (int i = 0; i < 4; ++i) warned.push_back(boss->MinionPosition(i));
  boss->SpawnEnemiesWithWarning();
  boss->GetDamage(1);  // a hit during the warning sends the boss walking
  EXPECT_EQ(Count("Warning"), 4);
  EXPECT_EQ(Zombies().size(), 0u) << "nothing rises during the warning";
  RunFor(1.05);
  ASSERT_EQ(Zombies().size(), 4u);
  EXPECT_EQ(gm()->m_numEnemies, enemiesBefore + 4);
  for (int i = 0; i < 4; ++i) {
    // Any zombie may match, so the order of Zombies() does not matter; half a unit allows for
    // movement since it rose.
    bool found = false;
    for (Zombie* z : Zombies())
      found = found || Distance(z->transform().Position(), warned[i]) < 0.5f;
    EXPECT_TRUE(found) << "minion " << i;
  }

  // A tomb summon raises a working tomb in front of the boss without adding to the tomb count.
  boss->SpawnTombWithWarning();
  RunFor(1.05);
  EXPECT_EQ(Tombs(), 1);
  EXPECT_EQ(gm()->m_numEnemySpawners, 0);
}

TEST_F(BossTest, AHitWhileSummoningSendsItWalkingAndTheNextStepStopsItAgain) {
  Boss* boss = LoadFight(10);
  Wake();
  boss->StopWalking();
  ASSERT_TRUE(Agent(boss)->IsStopped());
  boss->GetDamage(1);
  EXPECT_FALSE(Agent(boss)->IsStopped());
  // ToggleWalking goes by whether the boss is walking at that moment: a stopped boss would start a
  // teleport, a walking one stops to summon. The hit has set him walking, so this step is a stop
  // again.
  boss->ToggleWalking();
  EXPECT_TRUE(Agent(boss)->IsStopped()) << "stops again instead of teleporting";
  EXPECT_FALSE(boss->TeleportPending());
}

TEST_F(BossTest, KillingTheBossCancelsWhateverItWasAboutToDo) {
  struct Case {
    const char* name;
    void (Boss::*warn)();
  } cases[] = {{"minions", &Boss::SpawnEnemiesWithWarning},
               {"tomb", &Boss::SpawnTombWithWarning},
               {"teleport", &Boss::TeleportWithWarning}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Boss* boss = LoadFight(10);
    Wake();
    const Vec3 at = boss->transform().Position();
    (boss->*c.warn)();
    boss->GetDamage(boss->m_health);
    ASSERT_TRUE(boss->m_dead);
    // Longer than the second between a warning and what it announces, so anything left uncancelled
    // would have happened by now.
    RunFor(1.5);
    EXPECT_EQ(Zombies().size(), 0u);
    EXPECT_EQ(Tombs(), 0);
    EXPECT_LT(Distance(boss->transform().Position(), at), 0.01f) << "no jump";
    EXPECT_EQ(gm()->m_numEnemies, 0);
    // The timer's later steps do nothing either.
    const int warnings = Count("Warning") + Count("TeleportWarning");
    // Called by hand, so the step itself has to ignore a dead boss; a stopped timer alone would
    // not be enough to pass.
    boss->ToggleWalking();
    EXPECT_EQ(Count("Warning") + Count("TeleportWarning"), warnings);
  }
}

TEST_F(BossTest, DeathKillsTheLivingAndTheTombsButNotTheCorpsesAndWinsTheFight) {
  Boss* boss = LoadFight(10);
  Wake();
  Zombie* alive = AddZombie({6, 0, 0}, kWeak);    // loot 2
  Zombie* corpse = AddZombie({-6, 0, 0}, kWeak);  // loot 2, killed first
  Spawner* tomb = AddTomb({0, 0, -8});
  Frames(2);
  corpse->GetDamage(100);
  // Read after the corpse has paid its 2 gold, so a second payment when the boss dies would show
  // up as 2 too many.
  const int goldBefore = gm()->m_gold;
  const int enemiesBefore = gm()->m_numEnemies;  // the boss and the living zombie
  ASSERT_EQ(enemiesBefore, 2);

  boss->GetDamage(boss->m_health);
  EXPECT_TRUE(alive->m_dead);
  EXPECT_LE(tomb->m_health, 0);
  EXPECT_EQ(gm()->m_gold - goldBefore, 100 + 2 + Spawner::DESTROY_GOLD)
      << "the boss's loot, the living zombie's and the tomb's; the corpse pays nothing";
  EXPECT_EQ(gm()->m_numEnemies, 0);
  EXPECT_EQ(gm()->m_numEnemySpawners, -1) << "the tomb was not counted, its death is";
  EXPECT_EQ(Count("BossDeath"), 1);
  RunFor(3.1);
  // The fight is won with the tomb count at -1, so the win must not depend on that count being
  // exactly 0.
  EXPECT_TRUE(gm()->LevelWon());
}

TEST_F(BossTest, TurnsRedAsItWeakens) {
  Boss* boss = LoadFight(10);
  Wake();
  auto colours = [&] {
    std::vector<Color> out;
    GameObject* model = boss->gameObject()->GetChild(0);
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>())
      out.push_back(r->GetColor());
    return out;
  };
  // With an empty list the loop at the end would check nothing and still pass.
  ASSERT_FALSE(colours().empty());
  // Record 0 has 20 health, so this takes 10 and leaves a ratio of 0.5. Green and blue equal that
  // ratio while red stays at 1.
  boss->GetDamage(boss->m_max_health / 2);
  EXPECT_FLOAT_EQ(boss->GetCurrentHealthRatio(), 0.5f) << "what the HUD's gauge shows";
  const Color tint = boss->Tint();
  EXPECT_FLOAT_EQ(tint.r, 1);
  EXPECT_FLOAT_EQ(tint.g, 0.5f);
  EXPECT_FLOAT_EQ(tint.b, 0.5f);
  for (const Color& c : colours()) {
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.b, 0.5f);
  }
}

}  // namespace
}  // namespace ts::test
