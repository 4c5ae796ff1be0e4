// The primary press's order of precedence (resume, start, UI, play field) and the four hero keys,
// through the input layer in the arena with the game's own hero.
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "tests/hero/HeroFixture.h"

namespace ts::test {
namespace {

class InputHandling : public HeroFixture {
 protected:
  const Vec3 kFloorPoint{3, 0, 4};
  // Nothing happened on the play field: no walk, no tap effect, no sound.
  void ExpectPlayFieldUntouched() {
    EXPECT_FALSE(agent()->HasDestination());
    EXPECT_EQ(Count(Templates::CLICK_PARTICLES), 0);
    EXPECT_TRUE(Sfx().empty());
  }
};

TEST_F(InputHandling, APressWhilePausedOnlyResumes) {
  LoadArena();
  gm()->PauseGame();
  Press(kFloorPoint);
  EXPECT_FALSE(gm()->m_paused);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
  EXPECT_FALSE(gm()->m_levelStarted) << "the resuming press does not start the level";
  ExpectPlayFieldUntouched();
  Press(kFloorPoint);
  EXPECT_TRUE(gm()->m_levelStarted);
  EXPECT_TRUE(agent()->HasDestination());
}

TEST_F(InputHandling, AfterTheLevelIsFinishedNoPressReachesTheHero) {
  LoadArena();
  gm()->m_levelFinished = true;
  Press(kFloorPoint);
  EXPECT_FALSE(gm()->m_levelStarted);
  ExpectPlayFieldUntouched();
}

// During the seconds before a lost level counts as finished, a dead hero neither walks nor aims.
TEST_F(InputHandling, ADeadHeroIgnoresPressesOnThePlayField) {
  Enemy* enemy = nullptr;
  LoadArena([&](Scene& s) { enemy = AddEnemy(s, {-4, 0, 6}); });
  ASSERT_TRUE(hero()->GetDamage(Hero::MAX_HEALTH));
  ASSERT_TRUE(hero()->m_dead);
  ASSERT_FALSE(gm()->m_levelFinished);
  const Vec3 lying = hero()->transform().Position();
  Press(kFloorPoint);
  Press(enemy->transform().Position() + Vec3{0, 2.2f, 0});
  ExpectPlayFieldUntouched();
  EXPECT_EQ(hero()->targetedEnemy.get(), nullptr);
  EXPECT_TRUE(agent()->IsStopped());
  RunFor(1);
  EXPECT_LT(Distance(hero()->transform().Position(), lying), 0.01f);
}

// Widgets under the pointer: one tagged "PropagationStopperUIElement" keeps the press for the
// UI; untagged ones let it through to the play field. The level starts either way.
TEST_F(InputHandling, OnlyATaggedUiControlSwallowsAPress) {
  struct Case {
    std::vector<const char*> widgetTags;
    bool reachesPlayField;
  };
  const Case cases[] = {{{}, true},
                        {{"Untagged"}, true},
                        {{"Untagged", InputManager::PROPAGATION_STOPPER_TAG}, false},
                        {{InputManager::PROPAGATION_STOPPER_TAG}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widgetTags.size());
    std::vector<Ref<GameObject>> widgets;
    LoadArena([&](Scene& s) {
      for (const char* tag : c.widgetTags) {
        GameObject* w = s.CreateObject("Widget");
        w->SetTag(tag);
        widgets.emplace_back(w);
      }
    });
    Vec2 asked{-1, -1};
    UiHit::SetRaycaster([&](Vec2 p) {
      asked = p;
      std::vector<GameObject*> hits;
      for (const Ref<GameObject>& w : widgets) hits.push_back(w.get());
      return hits;
    });
    Press(kFloorPoint);
    EXPECT_TRUE(gm()->m_levelStarted);
    EXPECT_EQ(agent()->HasDestination(), c.reachesPlayField);
    EXPECT_EQ(Count(Templates::CLICK_PARTICLES), c.reachesPlayField ? 1 : 0);
    if (!c.widgetTags.empty()) {
      EXPECT_EQ(asked.x, Input::MousePosition().x) << "the UI is asked at the pointer";
      EXPECT_EQ(asked.y, Input::MousePosition().y);
    }
    UiHit::SetRaycaster(nullptr);
  }
}

// The same with real widgets: a tagged button over the floor takes the press (and clicks), an
// untagged picture lets it through.
TEST_F(InputHandling, RealWidgetsAnswerTheUiTest) {
  for (bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "tagged button" : "untagged picture");
    UiButton* button = nullptr;
    LoadArena([&](Scene& s) {
      GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* cover = s.CreateObject("Cover", &canvas->transform());
      cover->AddComponent<RectTransform>()->Stretch();
      cover->AddComponent<UiImage>()->color = {0, 0, 0, 0.2f};
      if (tagged) {
        cover->SetTag(InputManager::PROPAGATION_STOPPER_TAG);
        button = cover->AddComponent<UiButton>();
      }
    });
    int clicks = 0;
    if (button) button->AddListener([&] { ++clicks; });
    Press(kFloorPoint);
    Frames(2);
    EXPECT_TRUE(gm()->m_levelStarted);
    EXPECT_EQ(agent()->HasDestination(), !tagged);
    EXPECT_EQ(clicks, tagged ? 1 : 0);
  }
}

// H heals one heart below full health, also while paused, with the heartbeat and the healing
// effect 3 units up in the hero's space; at full health it does nothing.
TEST_F(InputHandling, TheHealKeyRestoresOneHeartBelowFullHealth) {
  struct Case {
    float health;
    bool paused;
    float after;
  };
  for (Case c : {Case{1, false, 2}, Case{1, true, 2}, Case{2, false, 2}}) {
    SCOPED_TRACE(testing::Message() << c.health << (c.paused ? " paused" : ""));
    LoadArena();
    hero()->m_health = c.health;
    if (c.paused) gm()->PauseGame();
    PressKey(KeyCode::H);
    EXPECT_FLOAT_EQ(hero()->m_health, c.after);
    const bool healed = c.after > c.health;
    GameObject* effect = FindCopy(Templates::HEALING_PARTICLES, hero()->gameObject());
    EXPECT_EQ(effect != nullptr, healed);
    if (effect) {
      EXPECT_NEAR(effect->transform().LocalPosition().y, InputManager::HEALING_PARTICLES_HEIGHT,
                  1e-4f);
    }
    EXPECT_EQ(Sfx(), healed ? std::vector<std::string>{SoundNames::HEART_BEAT}
                            : std::vector<std::string>{});
    EXPECT_EQ(gm()->m_paused, c.paused) << "a key never resumes";
  }
}

TEST_F(InputHandling, HoldingTheFireKeyFiresOnceAndEachNewPressFiresAgain) {
  LoadArena();
  const int full = gm()->m_ammo;
  HoldKey(KeyCode::F);
  Frames(5);
  EXPECT_EQ(gm()->m_ammo, full - 1);
  ReleaseKey(KeyCode::F);
  Frames(1);
  PressKey(KeyCode::F);
  PressKey(KeyCode::F);
  EXPECT_EQ(gm()->m_ammo, full - 3);
}

TEST_F(InputHandling, TheGrenadeKeyThrowsWithoutTakingFromTheStock) {
  LoadArena();
  hero()->m_grenades = 0;
  PressKey(KeyCode::G);
  EXPECT_EQ(anim()->GetInt("WeaponType_int"), Hero::GRENADE_WEAPON_TYPE);
  EXPECT_TRUE(agent()->IsStopped());
  EXPECT_TRUE(InputManager::get()->IsRoutineRunning("StartGrenadeLaunchment"));
  EXPECT_EQ(hero()->m_grenades, 0);
  RunFor(Hero::GRENADE_THROW_TIME + 0.1);
  EXPECT_EQ(anim()->GetInt("WeaponType_int"), hero()->m_currentWeapon.m_animType);
}

// Throws overlapping within their 1.5 s, by the key pressed twice or a weapon change during a
// throw: the throwing set lasts until the last throw ends, then the carried weapon's set is back.
TEST_F(InputHandling, OverlappingThrowsGiveBackTheCarriedWeapon) {
  for (bool changeWeapon : {false, true}) {
    SCOPED_TRACE(changeWeapon ? "weapon change" : "key twice");
    LoadArena();
    PressKey(KeyCode::G);
    RunFor(0.5);
    if (changeWeapon)
      hero()->SetActiveWeapon(gm()->m_weapons[1]);  // what the weapon button does
    else
      PressKey(KeyCode::G);
    EXPECT_EQ(anim()->GetInt("WeaponType_int"), Hero::GRENADE_WEAPON_TYPE);
    RunFor(Hero::GRENADE_THROW_TIME - 0.5 + 0.1);  // the first throw is over
    EXPECT_EQ(anim()->GetInt("WeaponType_int"),
              changeWeapon ? hero()->m_currentWeapon.m_animType : Hero::GRENADE_WEAPON_TYPE);
    RunFor(0.5);
    EXPECT_EQ(anim()->GetInt("WeaponType_int"), gm()->m_weapons[changeWeapon ? 1 : 0].m_animType);
  }
}

// J: the altered-state sound and a spree whose last kill lies 4 s ahead, so with the 5 s window
// it lasts 9 s of real time.
TEST_F(InputHandling, TheSpreeKeyStartsASpreeOfNineSeconds) {
  LoadArena();
  PressKey(KeyCode::J);
  EXPECT_NEAR(gm()->m_lastKillTime,
              Time::RealtimeSinceStartup() + InputManager::KILLING_SPREE_KEY_EXTRA_TIME, 0.05f);
  EXPECT_EQ(Sfx(), std::vector<std::string>{SoundNames::ALTERED_STATE});
  EXPECT_TRUE(gm()->m_killingSpree);
  EXPECT_TRUE(InputManager::get()->IsRoutineRunning("KillingSpree"));
  RunFor(8.5);
  EXPECT_TRUE(gm()->m_killingSpree);
  RunFor(1.0);
  EXPECT_FALSE(gm()->m_killingSpree);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

// J during a running spree only moves its end: the hero's speed-ups are applied once and undone
// once.
TEST_F(InputHandling, TheSpreeKeyDuringASpreeDoesNotStackTheSpeedUps) {
  LoadArena();
  const float speed = agent()->speed, angular = agent()->angularSpeed,
              accel = agent()->acceleration;
  PressKey(KeyCode::J);
  RunFor(2);
  PressKey(KeyCode::J);
  const float end = gm()->m_lastKillTime + GameManager::KILLING_SPREE_INIT_TIME;
  EXPECT_FLOAT_EQ(agent()->speed, speed * GameManager::KILLING_SPREE_BUFF);
  EXPECT_FLOAT_EQ(agent()->angularSpeed, angular * GameManager::KILLING_SPREE_BUFF);
  EXPECT_FLOAT_EQ(agent()->acceleration, accel * GameManager::KILLING_SPREE_BUFF);
  EXPECT_FLOAT_EQ(anim()->speed, GameManager::KILLING_SPREE_BUFF);
  RunFor(end - Time::RealtimeSinceStartup() - 0.1);
  EXPECT_TRUE(gm()->m_killingSpree) << "the second press moved the end";
  RunFor(0.5);
  EXPECT_FALSE(gm()->m_killingSpree);
  EXPECT_FLOAT_EQ(agent()->speed, speed);
  EXPECT_FLOAT_EQ(agent()->angularSpeed, angular);
  EXPECT_FLOAT_EQ(agent()->acceleration, accel);
  EXPECT_FLOAT_EQ(anim()->speed, 1);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace ts::test
