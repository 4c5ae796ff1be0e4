// Gold, the bonus multiplier and the killing spree, in the game's own level scenes.
#include <algorithm>
#include <string>

#include "enemies/Enemy.h"
#include "enemies/Spawner.h"
#include "platform/core/Tweens.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcess.h"
#include "services/SoundManager.h"
#include "tests/combat/LevelFixture.h"

namespace ts::test {
namespace {

// Asks for a pause in the frame it is armed: from Update, before the frame's routines run (as
// the pause button and the pause key do), or from LateUpdate, after them.
class PauseRequest : public Component {
  TS_COMPONENT(PauseRequest)

 public:
  bool late = false;
  bool armed = false;
  void Update() override {
    if (armed && !late) Fire();
  }
  void LateUpdate() override {
    if (armed && late) Fire();
  }

 private:
  void Fire() {
    armed = false;
    GameManager::get()->PauseGame();
  }
};

class KillingSpree : public LevelFixture {
 protected:
  // Real seconds between two end checks of a running spree (0.2 s of game time at 0.6).
  static constexpr double kCheck =
      GameManager::KILLING_SPREE_CHECK_TIME / GameManager::KILLING_SPREE_TIMESCALE + 2 * kDt;

  PostProcess* look() {
    return Camera::Main()->GetComponent<PostProcess>();
  }
  std::string LastStinger() {
    const auto& shots = hero()->mAudioSource->Voice().OneShots();
    return shots.empty() ? "" : shots.back().clip->Name();
  }
  static std::string Stinger(int n) { return SoundNames::KILLING_SPREE_PREFIX + std::to_string(n); }

  // A still enemy of this maximum health and loot, killed at once.
  Enemy* Kill(float maxHealth, int loot = 1) {
    GameObject* g = SceneManager::Active()->CreateObject("Victim");
    g->SetTag("Enemy");
    Enemy* e = g->AddComponent<Enemy>();
    e->m_health = maxHealth;
    e->m_loot = loot;
    Frames(1);  // its set-up takes the maximum health
    e->GetDamage(maxHealth);
    return e;
  }
  void ExpectCalm() {
    EXPECT_FALSE(gm()->m_killingSpree);
    EXPECT_EQ(gm()->m_goldMultiplierBonus, 1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    EXPECT_FALSE(canvas()->m_multiplierTxt->gameObject()->ActiveSelf());
    EXPECT_FALSE(look()->Enabled());
    EXPECT_FLOAT_EQ(hero()->anim->speed, 1);
  }
};

TEST_F(KillingSpree, AHundredHealthKillStartsASpreeThatEndsFiveSecondsLater) {
  LoadLevel(EScene::Maze);
  ExpectCalm();
  NavMeshAgent* agent = hero()->navMeshAgent.get();
  const float speed = agent->speed, angular = agent->angularSpeed, accel = agent->acceleration;

  RunFor(6.0);  // the first kill comes long after the level's start
  Kill(100, 3);
  EXPECT_EQ(gm()->m_gold, 3);  // paid at the multiplier before the kill counted
  EXPECT_EQ(canvas()->m_gold->Text(), "3");
  EXPECT_TRUE(gm()->m_killingSpree);
  EXPECT_EQ(gm()->m_goldMultiplierBonus, 2);
  EXPECT_EQ(gm()->m_killingSpreeValue, 0);
  EXPECT_EQ(canvas()->m_multiplierTxt->Text(), "2x");
  EXPECT_TRUE(canvas()->m_multiplierTxt->gameObject()->ActiveSelf());
  EXPECT_EQ(LastStinger(), Stinger(1));
  EXPECT_TRUE(SoundManager::get()->IsRoutineRunning("TurnMusicDownForSecondsCR"));
  EXPECT_FLOAT_EQ(Time::TimeScale(), GameManager::KILLING_SPREE_TIMESCALE);
  EXPECT_TRUE(look()->Enabled());
  EXPECT_FLOAT_EQ(hero()->anim->speed, 1.2f);
  EXPECT_FLOAT_EQ(agent->speed, speed * 1.2f);
  EXPECT_FLOAT_EQ(agent->angularSpeed, angular * 1.2f);
  EXPECT_FLOAT_EQ(agent->acceleration, accel * 1.2f);

  Kill(100, 3);  // within 2 s: paid at 2, and a step to 3
  EXPECT_EQ(gm()->m_gold, 3 + 6);
  EXPECT_EQ(gm()->m_goldMultiplierBonus, 3);

  RunFor(4.7);  // real time, whatever the slow motion
  EXPECT_TRUE(gm()->m_killingSpree);
  RunFor(0.3 + kCheck);
  ExpectCalm();
  EXPECT_FLOAT_EQ(agent->speed, speed);
  EXPECT_FLOAT_EQ(agent->angularSpeed, angular);
  EXPECT_FLOAT_EQ(agent->acceleration, accel);
}

TEST_F(KillingSpree, TheMeterFillsByATenthOfTheRootOfTheMaximumHealth) {
  struct Case {
    const char* name;
    double gap;  // real seconds between kills of health 25 (0.5 each)
    int kills;
    bool spree;
  } cases[] = {
      {"two in one frame", 0, 2, true},
      {"two a frame apart", kDt, 2, false},  // the meter decayed below 0.5 meanwhile
      {"three a second apart", 1.0, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLevel(EScene::Maze);
    for (int i = 0; i < c.kills; ++i) {
      if (i > 0 && c.gap > 0) RunFor(c.gap);
      gm()->RegisterBonusMultiplierEnemyDeath(25);
      if (i == c.kills - 2) {
        EXPECT_FALSE(gm()->m_killingSpree);
      }
    }
    EXPECT_EQ(gm()->m_killingSpree, c.spree);
  }
}

TEST_F(KillingSpree, FastKillsStepTheMultiplierUpToTen) {
  LoadLevel(EScene::Maze);
  gm()->RegisterBonusMultiplierEnemyDeath(100);
  ASSERT_EQ(gm()->m_goldMultiplierBonus, 2);

  // 3 s apart: the spree goes on, the multiplier stays.
  for (int i = 0; i < 2; ++i) {
    RunFor(3.0);
    gm()->RegisterBonusMultiplierEnemyDeath(1);
    EXPECT_EQ(gm()->m_goldMultiplierBonus, 2);
    EXPECT_TRUE(gm()->m_killingSpree);  // the 5 s clock restarted at the slow kill
  }

  // 1.9 s apart: one step each, with the stinger of multiplier - 1, the last one from 8 on.
  for (int m = 3; m <= 10; ++m) {
    RunFor(1.9);
    gm()->RegisterBonusMultiplierEnemyDeath(1);
    EXPECT_EQ(gm()->m_goldMultiplierBonus, m);
    EXPECT_EQ(canvas()->m_multiplierTxt->Text(), std::to_string(m) + "x");
    EXPECT_EQ(LastStinger(), Stinger(std::min(m - 1, 7)));
  }
  // At 10 kills no longer count: the spree ends 5 s after the kill that reached 10.
  RunFor(1.9);
  Tweens::Stop(canvas()->m_multiplierTxt->gameObject());
  gm()->RegisterBonusMultiplierEnemyDeath(100);
  EXPECT_EQ(gm()->m_goldMultiplierBonus, 10);
  EXPECT_FALSE(Tweens::IsTweening(canvas()->m_multiplierTxt->gameObject())) << "no step, no punch";
  RunFor(5.0 - 1.9 - 0.3);
  EXPECT_TRUE(gm()->m_killingSpree);
  RunFor(0.3 + kCheck);
  ExpectCalm();
}

TEST_F(KillingSpree, TutorialAndBossFightKillsNeverCount) {
  for (EScene scene : {EScene::Tutorial, EScene::BossFight}) {
    SCOPED_TRACE(static_cast<int>(scene));
    LoadLevel(scene, 10);
    for (int i = 0; i < 3; ++i) Kill(100, 2);
    EXPECT_EQ(gm()->m_gold, 6);  // paid, always at 1
    EXPECT_EQ(gm()->m_killingSpreeValue, 0);
    EXPECT_EQ(gm()->m_lastKillTime, 0);
    ExpectCalm();
  }
}

TEST_F(KillingSpree, APauseLongerThanTheSpreeUsesItUp) {
  LoadLevel(EScene::Maze);
  gm()->RegisterBonusMultiplierEnemyDeath(100);
  RunFor(1.0);
  gm()->PauseGame();
  RunFor(6.0);
  EXPECT_TRUE(gm()->m_killingSpree);  // the check waits in game time
  EXPECT_EQ(Time::TimeScale(), 0);
  gm()->UnpauseGame();
  EXPECT_FLOAT_EQ(Time::TimeScale(), GameManager::KILLING_SPREE_TIMESCALE);
  // The next check, within 0.2 s of game time, ends it.
  RunFor(kCheck);
  ExpectCalm();
}

// A pause holds whatever the running spree does in the same frame, before or after it: in every
// frame of a spree's first re-check (it goes on) and of the one that ends it, time then stands
// still until the player resumes, and play resumes at the spree's pace or, once it is over, at 1.
TEST_F(KillingSpree, APauseHoldsWhenTheSpreeChecksOrEndsInTheSameFrame) {
  // The spree ends at its second re-check, about 40 frames after the kill.
  const int window = static_cast<int>(2 * kCheck / kDt) + 4;
  for (bool late : {false, true}) {
    for (int frame = 0; frame < window; ++frame) {
      SCOPED_TRACE(testing::Message() << (late ? "after" : "before") << " the routines, frame "
                                      << frame);
      LoadLevel(EScene::Maze);
      auto* pause = SceneManager::Active()->CreateObject("Pause")->AddComponent<PauseRequest>();
      pause->late = late;
      Kill(100);
      ASSERT_TRUE(gm()->m_killingSpree);
      gm()->m_lastKillTime -= GameManager::KILLING_SPREE_INIT_TIME - 1.5f * kCheck;
      Frames(frame);
      pause->armed = true;
      Frames(1);
      ASSERT_TRUE(gm()->m_paused);
      const float gameTime = Time::Now();
      const Vec3 at = hero()->transform().Position();
      Frames(30);
      EXPECT_EQ(Time::TimeScale(), 0);
      EXPECT_EQ(Time::Now(), gameTime);
      EXPECT_EQ(hero()->transform().Position(), at);
      gm()->UnpauseGame();
      EXPECT_FLOAT_EQ(Time::TimeScale(),
                      gm()->m_killingSpree ? GameManager::KILLING_SPREE_TIMESCALE : 1.0f);
      RunFor(kCheck);
      ExpectCalm();
    }
  }
}

TEST_F(KillingSpree, ATombPaysTenAtAnyMultiplier) {
  LoadLevel(EScene::Maze);
  std::vector<Spawner*> tombs = SceneManager::FindObjectsOfType<Spawner>();
  ASSERT_FALSE(tombs.empty());
  for (int i = 0; i < 9; ++i) {
    gm()->RegisterBonusMultiplierEnemyDeath(100);
    RunFor(0.5);
  }
  ASSERT_EQ(gm()->m_goldMultiplierBonus, 10);
  const int gold = gm()->m_gold;
  tombs.front()->GetDamage(1000);
  EXPECT_EQ(gm()->m_gold, gold + 10);
  EXPECT_EQ(canvas()->m_gold->Text(), std::to_string(gold + 10));
  EXPECT_EQ(gm()->m_goldMultiplierBonus, 10);
}

}  // namespace
}  // namespace ts::test
