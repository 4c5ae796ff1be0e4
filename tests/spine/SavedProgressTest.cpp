// Saved progress: the owned-weapon text, the load step of a level's creation, SaveGame,
// ResetGameData and the quit hook.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "enemies/Zombie.h"
#include "game/WeaponCatalogue.h"
#include "platform/store/PrefStore.h"
#include "tests/support/TempDir.h"
#include "game/SavedWeapons.h"
#include "platform/core/Log.h"
#include "tests/spine/SpineFixture.h"

namespace ts::test {
namespace {

struct ParseCase {
  const char* text;
  std::vector<int> owned;
  bool warns;
};

TEST(SavedWeapons, ParsesTheStoredText) {
  const ParseCase cases[] = {
      {"", {0}, false},
      {"0,3,1", {0, 1, 3}, false},
      {" 0 , 2 ", {0, 2}, false},
      {"0,,2", {0, 2}, false},
      {"\t5,0\n", {0, 5}, false},
      // Damaged text: bad entries are dropped, never the whole list, and never an empty list.
      {",", {0}, false},
      {"banana", {0}, true},
      {"0,x,2", {0, 2}, true},
      {"1x,2", {2}, true},
      {"0,6", {0}, true},
      {"-1,1", {1}, true},
      {"2,2,0", {0, 2}, true},
      {"99999999999", {0}, true},
  };
  for (const ParseCase& c : cases) {
    Log::Capture log;
    EXPECT_EQ(SavedWeapons::Parse(c.text, 6), c.owned) << '"' << c.text << '"';
    EXPECT_EQ(!log.Lines().empty(), c.warns) << '"' << c.text << '"';
  }
  // The warning quotes a damaged entry with its control bytes escaped.
  Log::Capture log;
  EXPECT_EQ(SavedWeapons::Parse("0,\x1b[2J", 6), std::vector<int>{0});
  EXPECT_TRUE(log.Contains("\"\\x1b[2J\" is not a number", LogLevel::Warning));
  EXPECT_EQ(SavedWeapons::Format({0, 2, 4}), "0,2,4");
  EXPECT_EQ(SavedWeapons::Format({}), "");
}

class SavedProgress : public SpineFixture {};

TEST_F(SavedProgress, CreationLoadsTheStoreIntoTheLevelAndTheHero) {
  Prefs::SetInt("SelectedWeapon", 2);
  Prefs::SetString("AvailableWeapons", "0,3,1");
  Prefs::SetInt("Grenades", 2);
  Prefs::SetInt("Drugs", 1);
  Prefs::SetInt("Medkits", 3);
  Prefs::SetInt("Monis", 55);
  LoadLevel(EScene::Maze, 7);
  Frames(1);

  EXPECT_EQ(lm()->m_currentLevel, 7);
  EXPECT_EQ(lm()->m_maxEnemies, 17);
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 2);
  EXPECT_EQ(lm()->m_availableWeaponIndexes, (std::vector<int>{0, 1, 3}));
  // Every kind of the zombie table that has appeared by level 7, in table order.
  std::vector<int> kinds;
  const auto& table = gm()->m_zombiePrefab->zombiesConfig->zombiesConfig;
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i].minLevelAppearance <= 7) kinds.push_back(static_cast<int>(i));
  ASSERT_FALSE(kinds.empty());
  EXPECT_LT(kinds.size(), table.size());
  EXPECT_EQ(lm()->m_zombieConfigIndexes, kinds);
  EXPECT_EQ(hero()->m_grenades, 2);
  EXPECT_EQ(hero()->m_drugs, 1);
  EXPECT_EQ(hero()->m_medkits, 3);
  EXPECT_EQ(gm()->m_gold, 55);
  // The selected shotgun is carried: one shot per magazine, only its model shown.
  EXPECT_EQ(hero()->m_currentWeapon.m_name, "Shotgun");
  EXPECT_EQ(gm()->m_maxAmmo, 1);
  EXPECT_EQ(gm()->m_ammo, 1);
  GameObject* weapons = hero()->m_weaponsContainer.get();
  for (int i = 0; i < weapons->transform().ChildCount(); ++i)
    EXPECT_EQ(weapons->GetChild(i)->ActiveSelf(), weapons->GetChild(i)->Name() == "Weapon_Shotgun");
  ASSERT_TRUE(hero()->m_shootPoint);
  EXPECT_EQ(hero()->m_shootPoint->transform().Parent()->gameObject()->Name(), "Weapon_Shotgun");
}

TEST_F(SavedProgress, AFirstRunStartsAtLevelOneWithThePistol) {
  Load(EScene::Maze);
  Frames(1);
  EXPECT_EQ(lm()->m_currentLevel, 1);
  EXPECT_EQ(lm()->m_availableWeaponIndexes, (std::vector<int>{0}));
  EXPECT_EQ(hero()->m_currentWeapon.m_name, "Pistol");
  EXPECT_EQ(gm()->m_ammo, 12);
  EXPECT_EQ(gm()->m_gold, 0);
}

TEST_F(SavedProgress, DamagedSavedValuesGiveAPlayableLevel) {
  Prefs::SetInt("SelectedWeapon", 17);
  Prefs::SetString("AvailableWeapons", "0,banana,7");
  Prefs::SetInt("Level", -5);
  Log::Capture log;
  Load(EScene::Maze);
  Frames(1);
  EXPECT_EQ(lm()->m_currentLevel, 1);
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 0);
  EXPECT_EQ(lm()->m_availableWeaponIndexes, (std::vector<int>{0}));
  EXPECT_EQ(hero()->m_currentWeapon.m_name, "Pistol");
  EXPECT_TRUE(log.Contains("saved weapon selection 17", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("banana", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("saved level -5", LogLevel::Warning));
}

TEST_F(SavedProgress, CountsNeitherWrapNorLoadNegative) {
  // A full purse stays full: the payment is not wrapped round into a negative total and saved.
  Prefs::SetInt("Monis", 2147483647);
  Prefs::SetInt("Grenades", -3);
  Prefs::SetInt("Drugs", -2147483647 - 1);
  Prefs::SetInt("Medkits", 4);
  Log::Capture log;
  LoadLevel(EScene::Maze, 2);
  Frames(1);
  gm()->AddGold(11);
  EXPECT_EQ(gm()->m_gold, 2147483647);
  gm()->SaveGame(false);
  EXPECT_EQ(Prefs::GetInt("Monis"), 2147483647);
  EXPECT_EQ(hero()->m_grenades, 0);
  EXPECT_EQ(hero()->m_drugs, 0);
  EXPECT_EQ(hero()->m_medkits, 4);
  EXPECT_TRUE(log.Contains("saved Grenades -3 is negative", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("saved Drugs -2147483648 is negative", LogLevel::Warning));

  Prefs::SetInt("Monis", -40);
  Load(EScene::Maze);
  Frames(1);
  EXPECT_EQ(gm()->m_gold, 0);
  EXPECT_TRUE(log.Contains("saved Monis -40 is negative", LogLevel::Warning));
  gm()->AddGold(7);
  EXPECT_EQ(gm()->m_gold, 7);
}

TEST_F(SavedProgress, BossFightKeepsItsEnemyCap) {
  LoadLevel(EScene::BossFight, 20);
  EXPECT_EQ(lm()->m_currentLevel, 20);
  EXPECT_EQ(lm()->m_maxEnemies, 50);
  lm()->SetCurrentLevel(30);
  EXPECT_EQ(lm()->m_maxEnemies, 50);
}

TEST_F(SavedProgress, SaveGameSortsTheOwnedListAndOnlyRaisesMaxWorld) {
  Prefs::SetInt("MaxWorld", 4);
  LoadLevel(EScene::Maze, 1);
  Frames(1);
  lm()->m_availableWeaponIndexes = {0, 4, 2};
  lm()->m_selectedWeaponIndex = 4;
  gm()->m_gold = 321;
  gm()->SaveGame(false);
  EXPECT_EQ(Prefs::GetString("AvailableWeapons"), "0,2,4");
  EXPECT_EQ(lm()->m_availableWeaponIndexes, (std::vector<int>{0, 2, 4}));
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_EQ(Prefs::GetInt("MaxWorld"), 4);  // level 1 after level 35 does not lower it
  EXPECT_EQ(Prefs::GetInt("SelectedWeapon"), 4);
  EXPECT_EQ(Prefs::GetInt("Monis"), 321);
  EXPECT_EQ(lm()->m_currentLevel, 1);

  struct {
    int level;
    bool advance;
    int savedLevel, maxWorld;
  } cases[] = {{9, true, 10, 4}, {39, true, 40, 5}, {50, true, 51, 6}, {10, false, 10, 6}};
  for (auto& c : cases) {
    lm()->m_currentLevel = c.level;
    gm()->SaveGame(c.advance);
    EXPECT_EQ(Prefs::GetInt("Level"), c.savedLevel) << c.level;
    EXPECT_EQ(Prefs::GetInt("MaxWorld"), c.maxWorld) << c.level;
    EXPECT_EQ(lm()->m_currentLevel, c.level);
  }
}

TEST_F(SavedProgress, ResetGameDataForgetsLevelAndWeaponsOnly) {
  Prefs::SetInt("Monis", 40);
  Prefs::SetInt("Grenades", 3);
  Prefs::SetInt("MaxWorld", 3);
  Prefs::SetInt("Tutorialized", 1);
  Prefs::SetInt("SelectedWeapon", 1);
  Prefs::SetString("AvailableWeapons", "0,1");
  LoadLevel(EScene::Maze, 23);
  Frames(1);
  gm()->ResetGameData();
  EXPECT_EQ(lm()->m_currentLevel, 1);
  EXPECT_EQ(lm()->m_selectedWeaponIndex, 0);
  EXPECT_TRUE(lm()->m_availableWeaponIndexes.empty());
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_EQ(Prefs::GetInt("SelectedWeapon"), 0);
  EXPECT_EQ(Prefs::GetString("AvailableWeapons", "x"), "");
  EXPECT_EQ(Prefs::GetInt("Monis"), 40);
  EXPECT_EQ(Prefs::GetInt("Grenades"), 3);
  EXPECT_EQ(Prefs::GetInt("MaxWorld"), 3);
  EXPECT_TRUE(Prefs::HasKey("Tutorialized"));
  // The next level's creation owns the pistol again.
  Load(EScene::Maze);
  EXPECT_EQ(lm()->m_availableWeaponIndexes, (std::vector<int>{0}));
}

TEST_F(SavedProgress, QuittingResetsProgressOnlyWhenTheHeroIsDead) {
  LoadLevel(EScene::Maze, 12);
  Frames(1);
  Engine::SendApplicationQuit();
  EXPECT_EQ(Prefs::GetInt("Level"), 12);
  Engine::SendApplicationPause(true);
  Engine::SendApplicationFocus(false);
  EXPECT_EQ(Prefs::GetInt("Level"), 12);
  hero()->m_dead = true;
  Engine::SendApplicationQuit();
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
}

// The last enemy killed in the seconds after the hero's death (a bullet or grenade still in
// flight) does not win the level: the level stays lost and nothing is saved as won, so neither
// quitting on the game-over panel nor leaving it undoes a saved win.
TEST_F(SavedProgress, AWinAfterTheHerosDeathIsNoWin) {
  LoadLevel(EScene::Maze, 12);
  Frames(1);
  ASSERT_TRUE(hero()->GetDamage(Hero::MAX_HEALTH));
  ASSERT_TRUE(hero()->m_dead);
  gm()->m_numEnemies = 0;
  gm()->m_numEnemySpawners = 0;
  RunFor(GameManager::CHECK_WIN_GAME_FREQUENCY + 0.2);
  EXPECT_FALSE(gm()->LevelWon());
  EXPECT_FALSE(Shown(canvas()->m_gameWonMenu));
  EXPECT_TRUE(Shown(canvas()->m_gameOverMenu));
  EXPECT_TRUE(gm()->m_levelFinished) << "finished as lost, 3 s after the death";
  EXPECT_EQ(Prefs::GetInt("Level"), 12);
  EXPECT_EQ(Prefs::GetInt("MaxWorld", 1), 1);
}

// The progress that save n writes; any two saves differ in every key but "MaxWorld".
struct SavedProgressState {
  int level, gold, selected;
  std::string owned;
  static SavedProgressState Of(int n) {
    const int weapon = n % WeaponCatalogue::COUNT;
    return {2 + n % 40, n, weapon, weapon == 0 ? "0" : "0," + std::to_string(weapon)};
  }
  bool operator==(const SavedProgressState&) const = default;
};

// A game killed at any moment while it saves keeps either the progress saved before or the one
// being saved, never the level of one save with the gold or weapons of another. Each round a
// game process saves again and again through the real SaveGame and is killed (-9) at a random
// moment; the store it leaves is then read back.
TEST_F(SavedProgress, AGameKilledWhileSavingKeepsTheOldOrTheNewProgress) {
  TempDir dir;
  const std::string file = dir.File(Prefs::kFileName);
  std::mt19937 rng(777);
  int previous = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      close(ready[0]);
      if (!Prefs::Open(dir.Str())) _exit(3);
      const int start = Prefs::GetInt("Monis", 0);
      LoadLevel(EScene::Maze, 2);
      Frames(1);
      GameManager* g = gm();
      LevelManager* l = lm();
      for (int n = start + 1;; ++n) {
        const SavedProgressState p = SavedProgressState::Of(n);
        // Saves with and without the advance: the level written is the state's either way.
        const bool advance = n % 2 == 0;
        l->m_currentLevel = p.level - (advance ? 1 : 0);
        l->m_selectedWeaponIndex = p.selected;
        l->m_availableWeaponIndexes = p.selected == 0 ? std::vector<int>{0}
                                                      : std::vector<int>{p.selected, 0};
        g->m_gold = p.gold;
        g->SaveGame(advance);
        if (n == start + 1 && write(ready[1], &n, sizeof n) != sizeof n) _exit(4);
      }
    }
    close(ready[1]);
    int first = 0;
    const bool started = read(ready[0], &first, sizeof first) == sizeof first;
    close(ready[0]);
    usleep(std::uniform_int_distribution<int>(0, 30000)(rng));
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(started) << "the game stopped before its first save, status " << status;

    PrefStore store;
    ASSERT_TRUE(store.Open(file));
    const int n = store.GetInt("Monis", -1);
    ASSERT_GE(n, std::max(previous, first)) << "a finished save was lost";
    const SavedProgressState saved{store.GetInt("Level", -1), n,
                                   store.GetInt("SelectedWeapon", -1),
                                   store.GetString("AvailableWeapons", "?")};
    EXPECT_EQ(saved, SavedProgressState::Of(n)) << "a mix of two saves";
    EXPECT_GE(store.GetInt("MaxWorld", 1), saved.level / 10 + 1);
    previous = n;
  }
}

}  // namespace
}  // namespace ts::test
