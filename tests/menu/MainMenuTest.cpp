// The main menu: what the saved progress shows and where the start button and the world
// buttons lead, the panels and the back key, and the loading screen's dots.
#include "game/EScene.h"
#include "game/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiImage.h"
#include "tests/menu/MenuFixture.h"
#include "ui/LoadingScreen.h"

namespace ts::test {
namespace {

// Plants progress in the store, loads the menu, then works it by button paths and keys as a player
// would. The order matters: a value has to be stored before LoadMenu for the menu to show it.
// Results are read from the labels, the shown panel, the active scene and, once a world has
// started, LevelManager. The last test instead switches the loading screen on directly and follows
// its caption over time.
class MainMenuTest : public MenuFixture {};

constexpr int kMenu = static_cast<int>(EScene::MainMenu);
constexpr int kTutorial = static_cast<int>(EScene::Tutorial);
constexpr int kMaze = static_cast<int>(EScene::Maze);
constexpr int kBoss = static_cast<int>(EScene::BossFight);

TEST_F(MainMenuTest, SavedProgressDecidesTheCaptionTheWorldsAndWhereStartLeads) {
  struct Case {
    const char* what;
    bool tutorialized;
    int level;     // 0: not stored
    int maxWorld;  // 0: not stored
    int gold;      // -1: not stored
    const char* caption;
    int worlds;
    int leadsTo;  // a scene, or -1: the world select opens
  };
  // Between them the rows separate the rules: a level above 1 changes the caption, a missing
  // tutorial wins over a saved level 5, level 30 leads to the boss where 23 leads to the maze, and
  // a stored world of 6 still shows only 5.
  const Case cases[] = {
      {"first start", false, 0, 0, -1, "Start Game", 1, kTutorial},
      {"tutorial done, level 1", true, 1, 0, 40, "Start Game", 1, -1},
      {"level 23", true, 23, 3, 1234, "Continue Game", 3, kMaze},
      {"level 30", true, 30, 4, 5, "Continue Game", 4, kBoss},
      {"every world", true, 41, 6, 0, "Continue Game", 5, kMaze},
      {"level 5 before the tutorial", false, 5, 0, 0, "Continue Game", 1, kTutorial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives each row an empty store, so that a key it leaves out is missing and not left over from
    // the row before.
    Prefs::Close();
    if (c.tutorialized) Prefs::SetInt(PrefKeys::TUTORIALIZED, 1);
    if (c.level) Prefs::SetInt(PrefKeys::LEVEL, c.level);
    if (c.maxWorld) Prefs::SetInt(PrefKeys::MAX_WORLD, c.maxWorld);
    // Gold of 0 is a real stored amount here, which is why its mark for "not stored" is -1.
    if (c.gold >= 0) Prefs::SetInt(PrefKeys::GOLD, c.gold);
    LoadMenu();
    EXPECT_EQ(Text("Gold/Amount"), std::to_string(c.gold < 0 ? 0 : c.gold));
    EXPECT_EQ(Text("MainMenu/Start/Label"), c.caption);
    EXPECT_EQ(menu()->WorldsShown(), c.worlds);
    // ActiveSelf looks at the button alone: the world select panel around it is still hidden at
    // this point.
    for (int w = 1; w <= 5; ++w)
      EXPECT_EQ(At("WorldSelect/World" + std::to_string(w))->ActiveSelf(), w <= c.worlds) << w;
    ASSERT_TRUE(Press("MainMenu/Start"));
    if (c.leadsTo < 0) {
      EXPECT_STREQ(menu()->ShownPanel(), "WorldSelect");
      EXPECT_EQ(SceneManager::ActiveIndex(), kMenu);
      EXPECT_TRUE(Shown("WorldSelect/World1"));
    } else {
      EXPECT_TRUE(LoadsScene(c.leadsTo));
    }
  }
}

TEST_F(MainMenuTest, AWorldButtonStartsItsFirstLevelWhateverWasSaved) {
  Prefs::SetInt(PrefKeys::TUTORIALIZED, 1);
  Prefs::SetInt(PrefKeys::LEVEL, 37);
  Prefs::SetInt(PrefKeys::MAX_WORLD, 4);
  LoadMenu();
  ASSERT_TRUE(Press("MainMenu/Worlds"));
  ASSERT_TRUE(Press("WorldSelect/World3"));
  // The press has already replaced the saved 37 with world 3's first level, before the maze loads
  // and reads it.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::LEVEL), 21);
  ASSERT_TRUE(LoadsScene(kMaze));
  EXPECT_EQ(LevelManager::get()->m_currentLevel, 21);
  EXPECT_EQ(LevelManager::get()->m_maxEnemies, 31);
  // A hidden world cannot be pressed.
  SceneManager::LoadScene(kMenu);
  Frames(1);
  ASSERT_TRUE(Press("MainMenu/Worlds"));
  // The highest world is still 4, so World5 is the one left hidden.
  EXPECT_FALSE(Press("WorldSelect/World5"));
  EXPECT_EQ(SceneManager::ActiveIndex(), kMenu);
}

TEST_F(MainMenuTest, EachSwitchShowsOnePanelAndBackOrEscapeReturnsThenEscapeQuits) {
  LoadMenu();
  EXPECT_STREQ(menu()->ShownPanel(), "MainMenu");
  // Each pair is the button's name on the main panel, then the panel it opens.
  const char* panels[][2] = {{"Worlds", "WorldSelect"},
                             {"Instructions", "Instructions"},
                             {"Credits", "Credits"},
                             {"Settings", "Settings"}};
  for (const auto& p : panels) {
    SCOPED_TRACE(p[1]);
    ASSERT_TRUE(Press(std::string("MainMenu/") + p[0]));
    // Counting all five panels catches one left open behind another, which ShownPanel, giving a
    // single name, would not reveal.
    int shown = 0;
    for (const char* name : {"MainMenu", "WorldSelect", "Instructions", "Credits", "Settings"})
      shown += Shown(name) ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(Shown(p[1]));
    ASSERT_TRUE(Press(std::string(p[1]) + "/Back"));
    EXPECT_STREQ(menu()->ShownPanel(), "MainMenu");
    // Opened a second time because Back has just closed it; now Escape must close it without
    // asking to quit.
    ASSERT_TRUE(Press(std::string("MainMenu/") + p[0]));
    Key(KeyCode::Escape);
    Frames(1);
    EXPECT_STREQ(menu()->ShownPanel(), "MainMenu");
    EXPECT_FALSE(Engine::QuitRequested());
  }
  Key(KeyCode::Back);
  Frames(1);
  EXPECT_TRUE(Engine::QuitRequested()) << "the back key on the main buttons quits";
}

TEST_F(MainMenuTest, TheLoadingCaptionLosesItsDotsAtTheFirstStepThenCountsToThree) {
  LoadMenu();
  GameObject* panel = At("LoadingScreen");
  ASSERT_TRUE(panel);
  LoadingScreen* loading = panel->GetComponent<LoadingScreen>();
  // Set before the panel is activated, so the caption's starting text is known.
  loading->m_text->SetText("Loading...");
  panel->SetActive(true);
  Frames(1);
  const Sprite* shown = loading->m_image->sprite;
  // Which picture appears is left open; it only has to come from the list.
  EXPECT_NE(std::find(loading->m_sprites.begin(), loading->m_sprites.end(), shown),
            loading->m_sprites.end())
      << "one of the world pictures";
  EXPECT_EQ(loading->m_sprites.size(), 5u);
  // Still before the first step. The later checks fall at about 1.5, 2.3, 3.1, 3.9 and 4.7
  // seconds, each one step further, and the fifth shows the dots starting over.
  RunFor(0.7);
  EXPECT_EQ(Text("LoadingScreen/Caption"), "Loading...");
  for (const char* expected : {"Loading", "Loading.", "Loading..", "Loading...", "Loading"}) {
    RunFor(0.8);
    EXPECT_EQ(Text("LoadingScreen/Caption"), expected);
  }
}

}  // namespace
}  // namespace ts::test
