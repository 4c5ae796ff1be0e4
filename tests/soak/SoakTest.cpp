// The bot plays the maze levels 1 to 9 back to back in one process, as a player going from level
// to level would: with the pistol, and with the submachine gun from the first level after the
// gold it has earned pays for it. The process's memory is read after each level. Run in the
// sanitizer build this also shows that a long session frees what it takes; its label is "soak".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator replaces malloc; it counts the bytes its callers hold.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

#include "tests/bot/BotSession.h"

namespace ts::test {
namespace {

// A level that is neither won nor lost ends here (game time), as in the README's bot table; the
// bot wins most in far less.
constexpr double kLevelCap = 10 * 60;
// The game stays correct with two frames per physics step, which halves the frames to run.
constexpr double kDt = 1.0 / 30.0;
constexpr int kLevels = 9;
// The submachine gun's price in the store.
constexpr int kSubMachineGunPrice = 100;

// Buys the submachine gun and selects it, as the store does, once the saved gold pays for it.
void BuySubMachineGunWhenAffordable() {
  const int gold = Prefs::GetInt(PrefKeys::GOLD, 0);
  if (Prefs::GetInt(PrefKeys::SELECTED_WEAPON, 0) == 1 || gold < kSubMachineGunPrice) return;
  Prefs::SetInt(PrefKeys::GOLD, gold - kSubMachineGunPrice);
  Prefs::SetString(PrefKeys::AVAILABLE_WEAPONS, "0,1");
  Prefs::SetInt(PrefKeys::SELECTED_WEAPON, 1);
}

// Resident memory of this process that is not backed by a file, in bytes: the heap, the
// allocators' own mappings and the stacks. Pages backed by files (the program's code and
// read-only data, 76 MB of them in the sanitizer build) are left out: when the machine runs short
// of memory the kernel drops them and reads them back as they are used, so with them the reading
// followed the machine's load rather than the game.
double AnonymousResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = 0, fileBacked = 0;
  statm >> size >> resident >> fileBacked;
  return static_cast<double>(resident - fileBacked) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The bytes the game holds allocated on the heap: the objects it keeps alive, whatever the
// allocator keeps mapped around them.
double LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
#else
  return 0;  // unknown here: the resident reading alone is checked
#endif
}

void RunUntilSceneLoaded(int scene, int maxFrames) {
  for (int i = 0; i < maxFrames && SceneManager::ActiveIndex() != scene; ++i) Engine::Frame(kDt);
  for (int i = 0; i < 10; ++i) Engine::Frame(kDt);  // settled: destroys and loads done
}

TEST(Soak, TheBotPlaysLevelsOneToNineAndMemoryStaysFlat) {
  BotSession session(2024, kDt, /*sounds=*/true);
  const int menu = static_cast<int>(EScene::MainMenu);
  std::vector<double> rss, live;
  int won = 0;
  std::printf(
      "level  won  lost  weapon  game s  kills  tombs  spawned  shots  sprees  anon MB  heap MB\n");
  for (int level = 1; level <= kLevels; ++level) {
    BuySubMachineGunWhenAffordable();
    const int weapon = Prefs::GetInt(PrefKeys::SELECTED_WEAPON, 0);
    session.Load(level);
    ASSERT_EQ(SceneManager::ActiveIndex(), static_cast<int>(EScene::Maze));
    BotSession::Result r = session.Play(kLevelCap);
    won += r.won ? 1 : 0;
    // Off to the main menu between levels, as the level-won panel's button does, so every
    // reading is taken with no level loaded.
    if (GameManager* gm = SceneManager::FindObjectOfType<GameManager>(); gm && r.won)
      gm->WinGame();
    else
      SceneManager::LoadScene(menu);
    RunUntilSceneLoaded(menu, 600);
    ASSERT_EQ(SceneManager::ActiveIndex(), menu);
    rss.push_back(AnonymousResidentBytes());
    live.push_back(LiveHeapBytes());
    std::printf("%5d  %3d  %4d  %6d  %6.0f  %5d  %5d  %7d  %5d  %6d  %7.1f  %7.2f\n", level, r.won,
                r.lost, weapon, r.gameTime, r.stats.kills, r.stats.tombsDestroyed,
                r.stats.enemiesSpawned, r.stats.shots, r.stats.killingSprees, rss.back() / 1e6,
                live.back() / 1e6);
  }
  std::printf("levels won: %d of %d\n", won, kLevels);
  // Over 5 seeds of each level the bot wins world 1 every time with these weapons (README,
  // design notes); one loss in this session's nine is allowed for what a changed seed brings.
  EXPECT_GE(won, kLevels - 1);
  // Readings are taken on the menu with no level loaded. The allocators keep the high-water mark
  // of the biggest level so far mapped (mazes grow from 3 x 3 to 11 x 11, and the sanitizer's
  // allocator holds more), so the first levels climb; from level 5 on it must stay flat.
  const double growth = rss.back() - rss[4];
  EXPECT_LT(growth, 16e6) << "resident memory grew by " << growth / 1e6 << " MB from level 5 to "
                          << kLevels;
  // What the allocators keep mapped moves by several megabytes with the order of frees (and in
  // the sanitizer build with its quarantine and its timed return of free pages to the system),
  // as much as the objects of one of these levels weigh (1-2 MB on the heap), so that reading
  // alone cannot tell a leak. The heap the game holds can: the levels run on this thread alone,
  // so it is the same in every run, and after level 5 it grows by a few dozen kilobytes as the
  // caches fill. More than half a megabyte is objects a level left alive.
  const double liveGrowth = live.back() - live[4];
  EXPECT_LT(liveGrowth, 0.5e6) << "the heap grew by " << liveGrowth / 1e6 << " MB from level 5 to "
                               << kLevels;
}

}  // namespace
}  // namespace ts::test
