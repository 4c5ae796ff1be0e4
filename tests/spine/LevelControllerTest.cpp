// The level controller: creation, the 3-second win test, pause, the first tap and the scene
// changes, on the game's own scenes.
#include "enemies/Boss.h"
#include "maze/MazeSpawner.h"
#include "platform/render/Camera.h"
#include "tests/spine/SpineFixture.h"

namespace ts::test {
namespace {

class LevelController : public SpineFixture {};

TEST_F(LevelController, MazeSizeFollowsTheLevelNumber) {
  struct {
    int level, rows, columns, walls;
  } cases[] = {{1, 3, 3, 2},    {2, 5, 3, 3},  {4, 7, 5, 6},
               {9, 11, 11, 12}, {11, 3, 3, 2}, {38, 11, 9, 11}};
  for (auto& c : cases) {
    LoadLevel(EScene::Maze, c.level);
    MazeSpawner* spawner = gm()->m_maze->GetComponent<MazeSpawner>();
    EXPECT_EQ(spawner->Rows, c.rows) << c.level;
    EXPECT_EQ(spawner->Columns, c.columns) << c.level;
    EXPECT_EQ(spawner->m_numWallsToDelete, c.walls) << c.level;
  }
}

TEST_F(LevelController, ALevelWithNothingLeftIsWonThreeSecondsAfterItsFirstFrame) {
  LoadLevel(EScene::Maze, 9);
  ASSERT_GT(gm()->m_numEnemySpawners, 0);  // the built maze's tombs were counted
  gm()->m_numEnemySpawners = 0;            // a level whose counters start at 0
  RunFor(2.9);
  EXPECT_FALSE(gm()->LevelWon());
  EXPECT_FALSE(gm()->m_levelStarted);  // no tap needed
  RunFor(0.2);
  EXPECT_TRUE(gm()->LevelWon());
  EXPECT_TRUE(gm()->m_levelFinished);
  EXPECT_TRUE(Shown(canvas()->m_gameWonMenu));
  EXPECT_FALSE(Shown(canvas()->m_endGameMenu));
  EXPECT_EQ(Prefs::GetInt("Level"), 10);
  EXPECT_EQ(Prefs::GetInt("MaxWorld"), 2);
  EXPECT_EQ(SoundManager::get()->m_SFXSource->Voice().OneShotCount(), 1);  // level-won sound
  // The fireworks under the main camera fire one after the other.
  GameObject* holder = Camera::Main()->gameObject()->GetChild(0);
  ASSERT_GT(holder->transform().ChildCount(), 0);
  RunFor(0.3 * holder->transform().ChildCount() + 0.1);
  for (int i = 0; i < holder->transform().ChildCount(); ++i)
    EXPECT_TRUE(holder->GetChild(i)->ActiveSelf());
}

TEST_F(LevelController, AMazeIsNotWonWhileACountedZombieLives) {
  LoadLevel(EScene::Maze, 3);
  gm()->m_numEnemySpawners = 0;
  gm()->m_numEnemies = 2;  // the tombs are gone, two zombies still walk
  RunFor(6.2);
  EXPECT_FALSE(gm()->LevelWon());
  gm()->m_numEnemies = 0;  // the last one dies at 6.2 s
  RunFor(2.7);
  EXPECT_FALSE(gm()->LevelWon());  // only tested on the 3-second ticks
  RunFor(0.2);
  EXPECT_TRUE(gm()->LevelWon());
  EXPECT_EQ(Prefs::GetInt("Level"), 4);
}

TEST_F(LevelController, TheWinTestIsQuietOnceTheLevelIsFinished) {
  LoadLevel(EScene::Maze, 5);
  gm()->SetLevelFinished();  // lost: the hero died 3 s ago
  RunFor(3.2);
  EXPECT_FALSE(gm()->LevelWon());
  EXPECT_EQ(Prefs::GetInt("Level"), 5);
}

TEST_F(LevelController, ClearingLevelFiftyOpensTheEndOfGame) {
  LoadLevel(EScene::BossFight, 50);
  gm()->m_numEnemies = 0;  // the boss is dead
  RunFor(3.1);
  EXPECT_TRUE(Shown(canvas()->m_endGameMenu));
  EXPECT_FALSE(Shown(canvas()->m_gameWonMenu));
  EXPECT_EQ(Prefs::GetInt("Level"), 51);
  EXPECT_EQ(Prefs::GetInt("MaxWorld"), 6);
  // Until the closing text is done a tap does nothing; then it returns to the menu at level 1.
  Tap();
  Frames(3);
  EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::BossFight));
  gm()->m_gameFinished = true;
  Tap();
  FinishLoad();
  EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::MainMenu));
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_EQ(Prefs::GetInt("MaxWorld"), 6);
}

TEST_F(LevelController, TheFirstTapStartsTheLevelAndWakesTheBoss) {
  LoadLevel(EScene::BossFight, 10);
  Frames(2);
  Boss* boss = gm()->m_boss.get();
  ASSERT_NE(boss, nullptr);
  EXPECT_FALSE(boss->gameObject()->ActiveSelf());
  EXPECT_EQ(SoundManager::get()->m_musicSource->Clip(), nullptr);  // silent until the tap
  Tap();
  EXPECT_TRUE(gm()->m_levelStarted);
  EXPECT_TRUE(boss->gameObject()->ActiveSelf());
  EXPECT_TRUE(SoundManager::get()->IsPlayingMusic(SoundManager::get()->m_bossMusic));
}

TEST_F(LevelController, PauseStopsTimeAndResumingRestoresTheSpreeTimeScale) {
  LoadLevel(EScene::Maze, 2);
  Frames(1);
  for (bool spree : {false, true}) {
    gm()->m_killingSpree = spree;
    gm()->PauseGame();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Shown(canvas()->m_pauseMenu));
    EXPECT_FLOAT_EQ(SoundManager::get()->MusicVolume(), 0.25f);
    // A tap while paused only resumes.
    Tap();
    EXPECT_FALSE(gm()->m_paused);
    EXPECT_FALSE(gm()->m_levelStarted);
    EXPECT_FLOAT_EQ(Time::TimeScale(), spree ? 0.6f : 1.0f);
    EXPECT_FALSE(Shown(canvas()->m_pauseMenu));
    EXPECT_FLOAT_EQ(SoundManager::get()->MusicVolume(), 1.0f);
  }
}

TEST_F(LevelController, ANewLevelResetsTheTimeScaleLeftByThePreviousOne) {
  LoadLevel(EScene::Maze, 2);
  Frames(1);
  gm()->PauseGame();
  Load(EScene::Maze);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(gm()->m_paused);
}

TEST_F(LevelController, LoadNextLevelPicksTheSceneOfTheNewLevel) {
  struct {
    EScene from;
    int level;
    EScene to;
    int next, maxEnemies;
  } cases[] = {{EScene::Maze, 9, EScene::BossFight, 10, 50},
               {EScene::BossFight, 10, EScene::Maze, 11, 21},
               {EScene::Maze, 11, EScene::Maze, 12, 22},
               // The tutorial does not advance: after a first tutorial comes maze level 1.
               {EScene::Tutorial, 1, EScene::Maze, 1, 11}};
  for (auto& c : cases) {
    LoadLevel(c.from, c.level);
    Frames(1);
    gm()->LoadNextLevel();
    EXPECT_TRUE(Shown(canvas()->m_loadingScreen));
    FinishLoad();
    EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(c.to)) << c.level;
    EXPECT_EQ(Prefs::GetInt("Level"), c.next) << c.level;
    EXPECT_EQ(lm()->m_currentLevel, c.next) << c.level;
    EXPECT_EQ(lm()->m_maxEnemies, c.maxEnemies) << c.level;
  }
}

TEST_F(LevelController, WinningTheTutorialSavesTheNextLevelAndMovingOnSavesItBack) {
  Load(EScene::Tutorial);  // first run: no saved level
  // As if played through: no tomb and no counted zombie left.
  gm()->m_numEnemySpawners = 0;
  gm()->m_numEnemies = 0;
  RunFor(3.1);
  EXPECT_EQ(Prefs::GetInt("Level"), 2);
  gm()->LoadNextLevel();
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
}

TEST_F(LevelController, RestartForGoldTakesAThirdOfTheGold) {
  struct {
    int gold, left;
  } cases[] = {{100, 67}, {2, 2}, {0, 0}, {3, 2}};
  for (auto& c : cases) {
    LoadLevel(EScene::BossFight, 20);
    Frames(1);
    gm()->m_gold = c.gold;
    gm()->RestartLevelForGold();
    EXPECT_EQ(Prefs::GetInt("Monis"), c.left) << c.gold;
    FinishLoad();
    EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::BossFight));
    Frames(1);
    EXPECT_EQ(gm()->m_gold, c.left) << c.gold;
    EXPECT_EQ(lm()->m_currentLevel, 20);
  }
}

TEST_F(LevelController, ASecondPressWhileTheNextSceneLoadsDoesNothing) {
  LoadLevel(EScene::Maze, 4);
  Frames(1);
  gm()->m_gold = 90;
  gm()->LoadNextLevel();
  gm()->LoadNextLevel();
  gm()->RestartLevelForGold();
  gm()->EndGameToMenu();
  Frames(1);  // the old scene runs on while the next one is built
  gm()->LoadNextLevel();
  FinishLoad();
  EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::Maze));
  EXPECT_EQ(lm()->m_currentLevel, 5);
  EXPECT_EQ(Prefs::GetInt("Level"), 5);
  EXPECT_EQ(Prefs::GetInt("Monis"), 90);
}

TEST_F(LevelController, LeavingForTheMenu) {
  // EndGameToMenu loses the progress; WinGame keeps it and saves the gold.
  LoadLevel(EScene::Maze, 14);
  Frames(1);
  gm()->m_gold = 90;
  gm()->WinGame();
  EXPECT_TRUE(gm()->m_levelFinished);
  EXPECT_EQ(Prefs::GetInt("Monis"), 90);
  FinishLoad();
  EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::MainMenu));
  EXPECT_EQ(Prefs::GetInt("Level"), 14);

  LoadLevel(EScene::Maze, 14);
  Frames(1);
  SoundManager::get()->SetMusicVolume(0.5f);  // as after the hero's death
  gm()->EndGameToMenu();
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_FLOAT_EQ(SoundManager::get()->MusicVolume(), 1.0f);
  FinishLoad();
  EXPECT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::MainMenu));
}

TEST_F(LevelController, BareInstancesStandInWhenNoSceneHasOne) {
  // Outside a level every accessor answers; a bare controller is never the registered one for
  // long: the scene's own takes over at its creation.
  GameManager* bare = GameManager::get();
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->gameObject(), nullptr);
  bare->m_gold = 5;
  EXPECT_EQ(GameManager::get()->m_gold, 0);  // a fresh one each time
  EXPECT_NE(CanvasManager::get(), nullptr);
  EXPECT_EQ(LevelManager::get(), nullptr);
  EXPECT_EQ(SoundManager::get(), nullptr);
  LoadLevel(EScene::Maze, 1);
  EXPECT_EQ(GameManager::get(), gm());
  EXPECT_EQ(CanvasManager::get(), canvas());
}

}  // namespace
}  // namespace ts::test
