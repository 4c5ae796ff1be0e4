// The program itself, played by its bot: every level 1 to 50 (one seed each, with the weapon a
// player owns by then), the tutorial, and the campaign through the menus and panels from a
// fresh store and from the last world. Each run is its own process, so in the sanitizer build
// (ASan, UBSan, LeakSanitizer at exit) a report from anywhere in the game, or memory still held
// at exit, fails the run it came from. The levels are split into groups of five, one test each,
// so `ctest -j` plays them side by side.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

// Frames of each level run (60 per second of game time): long enough for tombs to open,
// zombies to walk, the hero to fire, pick up loot and often win or die.
constexpr int kLevelFrames = 5000;
constexpr int kLevelsPerGroup = 5;

struct Outcome {
  int status = -1;
  std::string output;  // standard error and output together
};

// `tombsweep ARGS` with standard error gathered; the sanitizers write their reports there.
Outcome Program(const std::string& args) {
  const fs::path program = fs::path(TS_BINARY_DIR) / "tombsweep";
  const std::string command =
      "SDL_AUDIODRIVER=dummy timeout 900 '" + program.string() + "' " + args + " 2>&1";
  Outcome r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  r.status = pclose(p);
  return r;
}

// A run is clean when it ended by itself with exit 0 and no sanitizer spoke.
void ExpectClean(const Outcome& r, const std::string& what) {
  const bool report = r.output.find("Sanitizer") != std::string::npos ||
                      r.output.find("runtime error:") != std::string::npos;
  EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0 && !report)
      << what << ": status " << r.status << "\n"
      << r.output.substr(r.output.size() > 20000 ? r.output.size() - 20000 : 0);
}

// The weapons a player holds by `level` when buying the submachine gun (1), the assault rifle
// (4) and the minigun (5) in turn as the loot pays for them; the last one is carried.
std::vector<int> WeaponsOwnedAt(int level) {
  std::vector<int> owned{0};
  if (level >= 5) owned.push_back(1);
  if (level >= 18) owned.push_back(4);
  if (level >= 37) owned.push_back(5);
  return owned;
}

void SetPref(const TempDir& dir, const std::string& key, const std::string& value,
             const char* type) {
  const Outcome r = Program("prefs set " + key + " " + value + " " + type + " --data-dir '" +
                        dir.Str() + "'");
  ExpectClean(r, "prefs set " + key);
}

void GiveWeapons(const TempDir& dir, int level) {
  const std::vector<int> owned = WeaponsOwnedAt(level);
  std::string list;
  for (int w : owned) list += (list.empty() ? "" : ",") + std::to_string(w);
  SetPref(dir, "AvailableWeapons", list, "--string");
  SetPref(dir, "SelectedWeapon", std::to_string(owned.back()), "--int");
  // A grenade and a medkit in hand, which the bot uses through the HUD's buttons.
  SetPref(dir, "Grenades", "1", "--int");
  SetPref(dir, "Medkits", "1", "--int");
}

class SanitizerSoak : public testing::TestWithParam<int> {};

TEST_P(SanitizerSoak, TheBotPlaysEachLevelOfTheGroupCleanly) {
  const int first = GetParam();
  for (int level = first; level < first + kLevelsPerGroup; ++level) {
    TempDir dir;
    GiveWeapons(dir, level);
    const Outcome r = Program("--headless --autoplay --level " + std::to_string(level) +
                          " --seed " + std::to_string(level) + " --frames " +
                          std::to_string(kLevelFrames) + " --data-dir '" + dir.Str() + "'");
    ExpectClean(r, "level " + std::to_string(level));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SanitizerSoak, testing::Range(1, 51, kLevelsPerGroup),
                         [](const testing::TestParamInfo<int>& info) {
                           return "From" + std::to_string(info.param);
                         });

TEST(SanitizerSoakScenes, TheTutorialPlaysCleanly) {
  TempDir dir;
  ExpectClean(Program("--headless --autoplay --scene tutorial --seed 5 --frames 6000 --data-dir '" +
                      dir.Str() + "'"),
              "tutorial");
}

// From a fresh store: menu, tutorial, the first levels, the panels and the store between them.
TEST(SanitizerSoakScenes, TheCampaignFromAFreshStorePlaysCleanly) {
  TempDir dir;
  ExpectClean(Program("--headless --autoplay --seed 2 --frames 30000 --data-dir '" + dir.Str() +
                      "'"),
              "campaign from a fresh store");
}

// From the last world with the minigun and gold to spend: the world select, the last levels,
// the panels between them and the store's purchases.
TEST(SanitizerSoakScenes, TheCampaignInTheLastWorldPlaysCleanly) {
  TempDir dir;
  GiveWeapons(dir, 48);
  SetPref(dir, "Tutorialized", "1", "--int");
  SetPref(dir, "Level", "48", "--int");
  SetPref(dir, "MaxWorld", "5", "--int");
  SetPref(dir, "Monis", "20000", "--int");
  ExpectClean(Program("--headless --autoplay --seed 4 --frames 15000 --data-dir '" + dir.Str() +
                      "'"),
              "campaign in the last world");
}

}  // namespace
}  // namespace ts::test
