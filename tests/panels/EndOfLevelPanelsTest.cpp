// The panels a level opens when it ends: the restart price, the opening tweens that keep the
// buttons off, the end of the game with its scroll, and presses that stay off the play field.
#include "game/EScene.h"
#include "game/PrefKeys.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "tests/panels/PanelFixture.h"

namespace ts::test {
namespace {

// Each test loads a level, ends it with ShowGameOver or Clear, and runs game time past the panel's
// opening before pressing widgets by path. Results are read from the active scene, the game
// manager and the saved prefs, so a press is checked through to what it stores.
class EndOfLevelPanelsTest : public PanelFixture {};

// The price is a whole-number third, rounded down: 2 gold costs 0, 3 costs 1, and 100 costs 33 and
// leaves 67.
TEST_F(EndOfLevelPanelsTest, TheRestartPriceIsAThirdOfTheGoldAndIsWhatARestartTakes) {
  struct Case {
    int gold;
    const char* label;
    int left;
  };
  for (const Case c : {Case{0, "-0", 0}, Case{2, "-0", 2}, Case{3, "-1", 2}, Case{100, "-33", 67}}) {
    SCOPED_TRACE(c.gold);
    LoadLevel(EScene::Maze);
    gm()->m_gold = c.gold;
    canvas()->ShowGameOver();
    EXPECT_EQ(TextAt("GameOverMenu/RestartForGold/Price/Amount"), c.label);
    // Outlasts the 2 s growth of the game over panel, during which Press would return false.
    RunFor(2.1);
    ASSERT_TRUE(Press("GameOverMenu/RestartForGold"));
    EXPECT_TRUE(LoadsScene(static_cast<int>(EScene::Maze)));
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::GOLD, -1), c.left);
    EXPECT_EQ(gm()->m_gold, c.left) << "the restarted level starts with what is left";
  }
}

TEST_F(EndOfLevelPanelsTest, ButtonsTakeNoPressWhileTheirPanelGrows) {
  struct Case {
    bool won;
    double grow;
    const char* button;
  };
  for (const Case c : {Case{true, 1.0, "GameWonMenu/Next"}, Case{false, 2.0, "GameOverMenu/Menu"}}) {
    SCOPED_TRACE(c.button);
    LoadLevel(EScene::Maze, 3);
    if (c.won)
      Clear();
    else
      canvas()->ShowGameOver();
    // Stops 0.2 s short of full size. The two frames after the tap and the 0.3 s below then carry
    // it past the end.
    RunFor(c.grow - 0.2);
    EXPECT_FALSE(Press(c.button)) << "not interactive while growing";
    // A tap on the spot anyway changes nothing.
    Canvas* view = canvas()->GetComponent<Canvas>();
    view->Layout();
    // Press gives up when the widget can't be pressed, so the tap goes straight to the button's
    // screen point.
    Tap(view->CanvasToScreen(Find(c.button)->GetComponent<RectTransform>()->WorldCenter()));
    Frames(2);
    EXPECT_FALSE(SceneManager::IsLoading());
    RunFor(0.3);
    EXPECT_TRUE(Press(c.button)) << "interactive once grown";
    // Press runs two frames itself, so the load may be still under way or already done.
    EXPECT_TRUE(SceneManager::IsLoading() || SceneManager::ActiveIndex() != static_cast<int>(EScene::Maze));
    Frames(3);
  }
}

TEST_F(EndOfLevelPanelsTest, LevelFiftyEndsWithTheClosingTextAndOnlyItsEndLetsATapLeave) {
  LoadLevel(EScene::BossFight, 50);
  Clear();
  EXPECT_TRUE(Open("EndGameMenu"));
  EXPECT_FALSE(Open("GameWonMenu"));
  RectTransform* text = Find("EndGameMenu/ClosingText")->GetComponent<RectTransform>();
  float y = text->anchoredPosition.y;
  EXPECT_LT(y, -1070.0f);
  // At 80 units a second this covers about 480 of the 930, so the tap below lands mid-scroll.
  RunFor(6);
  EXPECT_GT(text->anchoredPosition.y, y) << "scrolls up";
  Tap({640, 360});
  Frames(2);
  EXPECT_FALSE(SceneManager::IsLoading()) << "a tap before the end does not leave";
  // The scroll takes about 930 / 80 s and stops at the first frame at or past its end.
  RunFor(6);
  EXPECT_GE(text->anchoredPosition.y, -147.0f);
  // Allows two frames of overshoot, about 2.7 units.
  EXPECT_LT(text->anchoredPosition.y, -147.0f + 80.0f * 2 / 60.0f);
  EXPECT_TRUE(gm()->m_gameFinished);
  Tap({640, 360});
  EXPECT_TRUE(LoadsScene(static_cast<int>(EScene::MainMenu)));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL, -1), 1);
}

TEST_F(EndOfLevelPanelsTest, APressOnAPanelButtonNeverWalksTheHero) {
  LoadLevel(EScene::Maze, 3);
  gm()->StartLevel();
  Clear();
  RunFor(1.2);
  const Vec3 before = hero()->transform().Position();
  ASSERT_TRUE(Press("GameWonMenu/Store"));
  EXPECT_TRUE(Open("StoreMenu"));
  EXPECT_FALSE(Open("GameWonMenu"));
  RunFor(1);
  // Height is left out; only movement over the ground would show a walk.
  EXPECT_NEAR(hero()->transform().Position().x, before.x, 1e-3f);
  EXPECT_NEAR(hero()->transform().Position().z, before.z, 1e-3f);
  ASSERT_TRUE(Press("StoreMenu/Close"));
  EXPECT_TRUE(Open("GameWonMenu"));
  EXPECT_TRUE(Press("GameWonMenu/Next")) << "back from the store, the panel takes presses at once";
  EXPECT_TRUE(LoadsScene(static_cast<int>(EScene::Maze)));
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL, -1), 4);
}

}  // namespace
}  // namespace ts::test
