// The in-level HUD in the game's own scenes: the status refresh (clock, level caption, boss
// display), the powerup buttons and their wait bars, the heart row, the gold-gain label and the
// damage splash, the layout at several aspect ratios, and presses on its controls.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/Boss.h"
#include "platform/core/Tweens.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "tests/ui/HudFixture.h"

namespace ts::test {
namespace {

class HudTest : public HudFixture {
 protected:
  // True only when the object and all its parents are active; a null component counts as hidden.
  static bool Shown(const Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
  // Reads the bars in element order, including those whose buttons are hidden, since a use fills
  // them as well.
  std::vector<float> WaitFills() {
    std::vector<float> fills;
    for (const Ref<PowerupElement>& e : canvas()->m_powerupElements)
      fills.push_back(e->m_useTimeBar->fillAmount);
    return fills;
  }
  UiImage* Heart(int i) { return canvas()->m_HPContainer->GetChild(i)->GetComponent<UiImage>(); }
};

// Fractions are cut off, not rounded: 59.9 stays 00:59, and 75.4 is one minute and 15 seconds.
// Minutes run past 59 with no hour field, so 3600 reads 60:00 and 6000 needs three digits. A
// negative time reads as zero.
TEST(HudClock, MinutesAndSecondsSinceTheLoad) {
  struct Case {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},       {59.9f, "00:59"},  {60, "01:00"},   {75.4f, "01:15"},
               {89.9f, "01:29"},   {3600, "60:00"},   {5999.9f, "99:59"}, {6000, "100:00"},
               {-1, "00:00"}};
  for (const Case& c : cases) EXPECT_EQ(CanvasManager::ClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(HudTest, TheLevelCaptionAndTheBossDisplayFollowTheScene) {
  // The tutorial shows level 0 whatever level is saved, here 7.
  LoadLevel(EScene::Tutorial, 7);
  EXPECT_EQ(canvas()->m_level->Text(), "Level 0");
  EXPECT_EQ(canvas()->m_timer->Text(), "00:00");
  EXPECT_FALSE(Shown(canvas()->m_bhp.get()));

  LoadLevel(EScene::Maze, 12);
  RunFor(0.1);
  EXPECT_EQ(canvas()->m_level->Text(), "Level 12");
  EXPECT_TRUE(Shown(canvas()->m_level.get()));
  EXPECT_FALSE(Shown(canvas()->m_bosssHealthSlider.get()));

  LoadLevel(EScene::BossFight, 10);
  ASSERT_TRUE(gm()->m_boss);
  EXPECT_FALSE(Shown(canvas()->m_level.get())) << "hidden at the first refresh";
  EXPECT_FALSE(Shown(canvas()->m_timer.get()));
  EXPECT_TRUE(Shown(canvas()->m_bhp.get()));
  EXPECT_TRUE(Shown(canvas()->m_bosssHealthSlider.get()));
  Boss* boss = gm()->m_boss.get();
  // 40 of 80 makes a gauge of 0.5. The 0.55 s run that follows is longer than the 0.5 s between
  // refreshes, so at least one refresh picks the new values up.
  boss->m_max_health = 80;
  boss->m_health = 40;
  RunFor(0.55);
  EXPECT_FLOAT_EQ(canvas()->m_bosssHealthSlider->Size(), 0.5f);
  EXPECT_EQ(canvas()->m_level->Text(), "Level 10") << "the hidden labels are still written";
  // The counter can go below zero, but the label stops at 0.
  gm()->m_numEnemySpawners = -2;  // two destroyed tombs the boss raised
  RunFor(0.55);
  EXPECT_EQ(canvas()->m_numSpawnersTxt->Text(), "0");
}

TEST_F(HudTest, TheClockAndTheRefreshStandStillWhilePaused) {
  LoadLevel(EScene::Maze);
  // The last refresh in this stretch comes at about 1.51 s, so the clock reads one second.
  RunFor(1.7);  // refreshes 0.01 s after the load and every 0.5 s from then on
  EXPECT_EQ(canvas()->m_timer->Text(), "00:01");
  gm()->PauseGame();
  RunFor(3.0);
  EXPECT_EQ(canvas()->m_timer->Text(), "00:01");
  gm()->UnpauseGame();
  // Game time is now about 2.3 s and the refresh near 2.01 s has written 00:02. Had the three
  // paused seconds counted, the label would read 00:05.
  RunFor(0.6);
  EXPECT_EQ(canvas()->m_timer->Text(), "00:02");
}

TEST_F(HudTest, AButtonShowsWhileItsPowerupIsHeldWithItsCount) {
  // Only drugs are stocked, so of the three buttons (0 grenades, 1 drugs, 2 medkits) just the
  // middle one may show.
  Prefs::SetInt("Drugs", 3);
  LoadLevel(EScene::Maze);
  RunFor(0.1);
  const auto& e = canvas()->m_powerupElements;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_FALSE(Shown(e[0].get()));
  EXPECT_TRUE(Shown(e[1].get()));
  EXPECT_EQ(e[1]->m_text->Text(), "x3");
  EXPECT_FALSE(Shown(e[2].get()));
  // A grenade bought in the store shows at once.
  hero()->m_grenades = 1;
  // Called directly with no frame run in between, so the button cannot owe its appearance to the
  // periodic refresh.
  canvas()->UpdatePowerups();
  EXPECT_TRUE(Shown(e[0].get()));
  EXPECT_EQ(e[0]->m_text->Text(), "x1");
}

TEST_F(HudTest, AnyUseFillsAllThreeWaitBarsWhichDrainTogetherInSteps) {
  Prefs::SetInt("Medkits", 1);
  LoadLevel(EScene::Maze);
  RunFor(0.3);
  EXPECT_EQ(WaitFills(), (std::vector<float>{0, 0, 0}));
  // This spends the only medkit.
  gm()->UseMedkit();
  EXPECT_EQ(WaitFills(), (std::vector<float>{1, 1, 1})) << "hidden buttons' bars too";
  // The bars drop by 0.15 at each 0.5 s refresh and are empty at the seventh.
  std::vector<float> steps;
  // Advances one frame at a time and records a value only when the bar moves. The limit of 240
  // frames is 4 s, enough for the seven refreshes, which take about 3.2 s from here. Allowing
  // eight entries lets an unwanted extra step show up in the size check.
  for (int i = 0; i < 4 * 60 && steps.size() < 8; ++i) {
    const float before = WaitFills()[0];
    Frames(1);
    const std::vector<float> now = WaitFills();
    EXPECT_EQ(now[1], now[0]);
    EXPECT_EQ(now[2], now[0]);
    if (now[0] != before) steps.push_back(now[0]);
  }
  ASSERT_EQ(steps.size(), 7u);
  // The steps run 0.85, 0.70, 0.55, 0.40, 0.25, 0.10; a seventh drop would give -0.05, so it is
  // held at exactly 0.
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(steps[i], 1 - 0.15f * (i + 1), 1e-5f) << i;
  EXPECT_EQ(steps[6], 0);
}

TEST_F(HudTest, HeartsGreyOnAHitAndWhitenOnAHealEachWithAPunch) {
  // One medkit, for the single medkit step below.
  Prefs::SetInt("Medkits", 1);
  LoadLevel(EScene::Maze);
  ASSERT_EQ(canvas()->m_HPContainer->transform().ChildCount(), 2) << "one authored, one copied";
  EXPECT_EQ(canvas()->m_hearts, 2);
  // The copy stands beside the first heart.
  canvas()->GetComponent<Canvas>()->Layout();
  EXPECT_GT(Heart(1)->GetComponent<RectTransform>()->WorldMin().x,
            Heart(0)->GetComponent<RectTransform>()->WorldMax().x);

  // Health swings between 1 and 2, so only the second heart ever changes, and the first must keep
  // its colour and stay still throughout.
  struct Step {
    const char* what;
    float health;
    Color first, second;
    int punched;
  } steps[] = {{"bite", 1, CanvasManager::FULL_HEART, CanvasManager::LOST_HEART, 1},
               {"medkit", 2, CanvasManager::FULL_HEART, CanvasManager::FULL_HEART, 1},
               {"bite", 1, CanvasManager::FULL_HEART, CanvasManager::LOST_HEART, 1},
               {"heal key", 2, CanvasManager::FULL_HEART, CanvasManager::FULL_HEART, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // Ends the punches left from the step before; otherwise a tween still running would pass for a
    // new one.
    for (int i = 0; i < 2; ++i) Tweens::Stop(Heart(i)->gameObject());
    if (std::string(s.what) == "bite") {
      // The hero may still be invulnerable from the earlier bite, and this one has to land.
      hero()->m_invulnerable = false;
      ASSERT_TRUE(hero()->GetDamage(1));
    } else if (std::string(s.what) == "medkit") {
      gm()->UseMedkit();
    } else {
      // Unlike the direct calls above, a key is only queued and takes effect in the next frame, so
      // one frame has to run before the checks.
      Key(KeyCode::H);
      Frames(1);
    }
    EXPECT_EQ(hero()->m_health, s.health);
    EXPECT_EQ(Heart(0)->color, s.first);
    EXPECT_EQ(Heart(1)->color, s.second);
    EXPECT_FALSE(Tweens::IsTweening(Heart(0)->gameObject()));
    EXPECT_TRUE(Tweens::IsTweening(Heart(1)->gameObject())) << "the heart that changed punches";
  }
}

TEST_F(HudTest, TwoGoldGainsASecondApartShowTheSecondAndHideAfterItsTime) {
  LoadLevel(EScene::Maze);
  UiText* label = canvas()->m_goldGainTxt.get();
  EXPECT_FALSE(Shown(label));
  canvas()->GainGold(10);
  EXPECT_TRUE(Shown(label));
  EXPECT_EQ(label->Text(), "+10");
  RunFor(1.0);
  // Stops the first punch so that the tween seen below can only come from the second gain.
  Tweens::Stop(label->gameObject());
  canvas()->GainGold(15);
  EXPECT_EQ(label->Text(), "+15") << "only the latest gain, not the sum";
  EXPECT_TRUE(Tweens::IsTweening(label->gameObject())) << "punched again";
  // This is 3.4 s after the first gain but 2.4 s after the second. The label goes between 2.4 and
  // 2.6 s after the latest gain, so a countdown still running from the first would already have
  // hidden it.
  RunFor(2.4);
  EXPECT_TRUE(Shown(label)) << "the countdown restarted at the second gain";
  RunFor(0.2);
  EXPECT_FALSE(Shown(label));
  // The next gain starts a countdown of its own.
  canvas()->GainGold(5);
  RunFor(2.6);
  EXPECT_FALSE(Shown(label));
}

// Alpha starts at 0.7 and falls by 2 a second, reaching zero after 0.35 s. After 0.2 s it is
// therefore 0.3.
TEST_F(HudTest, TheDamageSplashFlashesAndFadesInAThirdOfASecond) {
  LoadLevel(EScene::Maze);
  const UiImage* splash = canvas()->m_damageSplash->GetComponent<UiImage>();
  EXPECT_EQ(splash->color.a, 0);
  canvas()->SplashDamage();
  EXPECT_NEAR(splash->color.a, 0.7f, 0.05f);
  RunFor(0.2);
  EXPECT_NEAR(splash->color.a, 0.7f - 2 * 0.2f, 0.05f);
  canvas()->SplashDamage();  // a second hit during the fade
  // The second hit sets alpha back to 0.7 and does not add to the 0.3 that was left.
  EXPECT_NEAR(splash->color.a, 0.7f, 0.05f);
  RunFor(0.4);
  EXPECT_EQ(splash->color.a, 0);
  EXPECT_EQ(splash->color.r, 1);
}

// Every block of the HUD, with everything shown that can be, lies on the screen and apart from
// the others at 16:9, 4:3, a 19.5:9 phone and a portrait window.
TEST_F(HudTest, TheLayoutFitsTheScreenWithoutOverlapsAtFourAspectRatios) {
  // One of each powerup makes all three buttons visible, so they take part in the overlap check.
  Prefs::SetInt("Grenades", 1);
  Prefs::SetInt("Drugs", 1);
  Prefs::SetInt("Medkits", 1);
  LoadLevel(EScene::Maze);
  RunFor(0.1);
  // These blocks depend on events that have not happened here, so they are switched on by hand. No
  // frame runs after this point, so no refresh can change what is shown.
  for (const char* path : {"HUD/Multiplier", "HUD/GoldGain", "HUD/BossCaption", "HUD/BossGauge"})
    Widget(path)->SetActive(true);
  GameObject* hud = Widget("HUD");
  Canvas* c = canvas()->GetComponent<Canvas>();
  struct Size {
    int w, h;
  } sizes[] = {{1280, 720}, {1024, 768}, {2340, 1080}, {720, 1280}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    Screen::SetSize(size.w, size.h);
    // The rectangles must be laid out again for each size before they are read.
    c->Layout();
    struct Box {
      std::string name;
      Vec2 min, max;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < hud->transform().ChildCount(); ++i) {
      GameObject* block = hud->GetChild(i);
      if (!block->ActiveSelf()) continue;
      const RectTransform* r = block->GetComponent<RectTransform>();
      ASSERT_NE(r, nullptr) << block->Name();
      // The corners are sorted again after the conversion, so the boxes stay valid even if an axis
      // flips between canvas and screen.
      const Vec2 a = c->CanvasToScreen(r->WorldMin()), b = c->CanvasToScreen(r->WorldMax());
      boxes.push_back({block->Name(), {std::min(a.x, b.x), std::min(a.y, b.y)},
                       {std::max(a.x, b.x), std::max(a.y, b.y)}});
    }
    // Guards against passing on a nearly empty list, as inactive blocks were skipped above.
    ASSERT_GE(boxes.size(), 14u);
    for (const Box& b : boxes) {
      EXPECT_GE(b.min.x, 0) << b.name;
      EXPECT_GE(b.min.y, 0) << b.name;
      EXPECT_LE(b.max.x, size.w) << b.name;
      EXPECT_LE(b.max.y, size.h) << b.name;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box &a = boxes[i], &b = boxes[j];
        // Two boxes are apart if one ends before the other begins on either axis. Touching edges
        // are allowed: one ending at x 100 and one starting at 100 do not overlap.
        const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y ||
                           b.max.y <= a.min.y;
        EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
      }
  }
}

// Presses reach the HUD's controls through the input layer and never walk the hero.
TEST_F(HudTest, PressesOnTheHudControlsWorkThemAndLeaveTheHeroWhereHeStands) {
  Prefs::SetInt("Medkits", 2);
  // Two weapons are owned, so that cycling has somewhere to go.
  Prefs::SetString("AvailableWeapons", "0,1");
  LoadLevel(EScene::Maze);
  RunFor(0.5);
  gm()->StartLevel();
  const Vec3 at = hero()->transform().Position();
  // Below full health, so the medkit's effect shows in the health as well as in the count.
  hero()->m_health = 1;
  ASSERT_TRUE(PressUi("HUD/Medkit"));
  // The tap itself happens in the first of these frames.
  Frames(3);
  EXPECT_EQ(hero()->m_health, 2);
  EXPECT_EQ(hero()->m_medkits, 1);
  // The spent medkit is written to the store at once, not only to the hero.
  EXPECT_EQ(Prefs::GetInt("Medkits", -1), 1);

  ASSERT_TRUE(PressUi("HUD/Weapon"));
  Frames(3);
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 1) << "the weapon icon cycles the weapon";
  EXPECT_EQ(canvas()->m_gunImage->sprite, canvas()->m_gunIconSprites[1]);

  ASSERT_TRUE(PressUi("HUD/Pause"));
  Frames(3);
  EXPECT_TRUE(gm()->m_paused);
  EXPECT_TRUE(canvas()->m_pauseMenu->ActiveSelf());
  // The press point is looked up at the moment of the call, so the pause panel must already be
  // open, which the frames above ensure.
  ASSERT_TRUE(PressUi("PauseMenu/Resume"));
  Frames(3);
  EXPECT_FALSE(gm()->m_paused);
  EXPECT_FALSE(canvas()->m_pauseMenu->ActiveSelf());
  // Gives a tap that leaked through to the ground time to move the hero; the position must then
  // match exactly.
  RunFor(1.0);
  EXPECT_EQ(hero()->transform().Position(), at);

  // Escape pauses and resumes too.
  Key(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(gm()->m_paused);
  Key(KeyCode::Escape);
  Frames(1);
  EXPECT_FALSE(gm()->m_paused);
}

}  // namespace
}  // namespace ts::test
