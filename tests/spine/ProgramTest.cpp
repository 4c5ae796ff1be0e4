// The tombsweep program, run in-process: options, the report and the prefs dispatch.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

struct Result {
  int code;
  std::string out, err;
};

Result Tombsweep(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = CommandLine::Run(args, out, err);
  return {code, out.str(), err.str()};
}

nlohmann::json RunReport(std::vector<std::string> args) {
  args.insert(args.end(), {"--headless", "--report", "-"});
  Result r = Tombsweep(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return nlohmann::json::parse(r.out);
}

class Program : public ::testing::Test {
 protected:
  // The program makes every sound at start-up unless the maze music is already there; a
  // stand-in keeps most runs quick.
  void SetUp() override {
    AudioClips::Register(SoundNames::GAME_MUSIC,
                         AudioClip::FromFloat("stand-in", 1, std::vector<float>(441, 0.1f)));
  }
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
};

TEST_F(Program, ReportsAMazeLevel) {
  AudioClips::Clear();  // this run makes the real sounds
  nlohmann::json j = RunReport({"--level", "9", "--frames", "10", "--data-dir", dir.Str()});
  EXPECT_EQ(j["scene"], "maze");
  EXPECT_EQ(j["levelType"], "Maze");
  EXPECT_EQ(j["level"], 9);
  // A headless run presents no frame: only the memory figure is known.
  EXPECT_GT(j["peakRssMB"].get<double>(), 1.0);
  EXPECT_TRUE(j["startupMs"].is_null());
  EXPECT_TRUE(j["startupCpuMs"].is_null());
  EXPECT_TRUE(j["frameTimes"].is_null());
  EXPECT_TRUE(j["frameCpuTimes"].is_null());
  EXPECT_EQ(j["maxEnemies"], 19);
  EXPECT_EQ(j["frames"], 10);
  EXPECT_EQ(j["ownedWeapons"], nlohmann::json::array({0}));
  EXPECT_EQ(j["maxAmmo"], 12);
  EXPECT_EQ(j["won"], false);
  EXPECT_EQ(j["lost"], false);
  EXPECT_EQ(j["musicVolume"], 1.0);
  EXPECT_EQ(j["prefs"]["Level"], 9);  // written before the first scene, as the menu does
  EXPECT_GT(AudioClips::Count(), 1u);
  EXPECT_TRUE(j["zombieKinds"].is_array());
  for (const char* key : {"gameTime", "realTime", "timeScale", "levelStarted", "levelFinished",
                          "paused", "numEnemies", "numEnemySpawners", "gold", "ammo",
                          "selectedWeapon", "grenades", "drugs", "medkits"})
    EXPECT_TRUE(j.contains(key)) << key;
}

TEST_F(Program, SavedWeaponsAndTheLevelsSceneChoice) {
  ASSERT_EQ(Tombsweep({"prefs", "set", "AvailableWeapons", " 0 , 2 ", "--string", "--data-dir",
                       dir.Str()})
                .code,
            0);
  nlohmann::json j = RunReport({"--data-dir", dir.Str(), "--level", "20", "--frames", "2"});
  EXPECT_EQ(j["ownedWeapons"], nlohmann::json::array({0, 2}));
  EXPECT_EQ(j["scene"], "boss");
  EXPECT_EQ(j["levelType"], "BossFight");
  EXPECT_EQ(j["prefs"]["AvailableWeapons"], " 0 , 2 ");  // strings stay strings

  j = RunReport({"--data-dir", dir.Str(), "--scene", "tutorial", "--frames", "1"});
  EXPECT_EQ(j["levelType"], "Tutorial");
  j = RunReport({"--data-dir", dir.Str(), "--frames", "1"});
  EXPECT_EQ(j["scene"], "menu");
  EXPECT_TRUE(j["levelStarted"].is_null());
}

TEST_F(Program, AMazeWithTombsIsNotWonByWaiting) {
  nlohmann::json j = RunReport({"--level", "9", "--frames", "400", "--data-dir", dir.Str()});
  EXPECT_GT(j["numEnemySpawners"], 0);
  EXPECT_EQ(j["won"], false);
  EXPECT_EQ(j["levelFinished"], false);
  EXPECT_EQ(j["prefs"]["Level"], 9);  // only --level's own write
}

TEST_F(Program, ScriptedTapStartsTheLevel) {
  std::string input = dir.File("taps.txt");
  std::ofstream(input) << "# one tap\n0.1 press 640 360\n";
  nlohmann::json j = RunReport({"--level", "3", "--frames", "20", "--input", input, "--data-dir",
                                dir.Str(), "--seed", "7", "--dt", "0.02"});
  EXPECT_EQ(j["levelStarted"], true);
  EXPECT_NEAR(j["realTime"].get<double>(), 0.4, 1e-4);
}

TEST_F(Program, HeldArrowKeysRollTheBallIntoACoin) {
  // The start cell opens to the right or to the front, whatever the maze: a ball held to the
  // right either rolls into the next cell's coin or stops at the wall, and then held forward it
  // rolls into the coin in front.
  std::string right = dir.File("right.txt"), up = dir.File("up.txt");
  std::ofstream(right) << "0.2 hold right 1.5\n";
  std::ofstream(up) << "# forward\n0.2 hold up 1.5\n";
  for (const char* seed : {"1", "2", "3", "4"}) {
    auto roll = [&](const std::string& input) {
      return RunReport({"--scene", "ball", "--frames", "120", "--input", input, "--data-dir",
                        dir.Str(), "--seed", seed})["ball"];
    };
    nlohmann::json ball = roll(right);
    ASSERT_TRUE(ball.is_object()) << seed;
    if (ball["coinsCollected"] == 0) {
      EXPECT_LT(ball["position"][0].get<double>(), 3.0) << "stopped by the wall " << seed;
      ball = roll(up);
    }
    EXPECT_EQ(ball["coinsCollected"], 1) << seed;
    EXPECT_EQ(ball["coinsLeft"], 23) << seed;
  }
  EXPECT_TRUE(RunReport({"--scene", "tutorial", "--frames", "1", "--data-dir", dir.Str()})["ball"]
                  .is_null());
}

TEST_F(Program, BadCommandLinesExitTwoAndWriteNothing) {
  std::string badInput = dir.File("bad.txt");
  std::ofstream(badInput) << "0.5 press 10\n";
  // Input that could hang the run or act on the terminal: a directory, an endless device, a line
  // or a file past the limits, and a malformed line holding an escape sequence.
  std::string longLine = dir.File("long.txt");
  std::ofstream(longLine) << "0.5 press 10 10\n# " << std::string(2000, 'x') << "\n";
  std::string huge = dir.File("huge.txt");
  {
    std::ofstream f(huge);
    const std::string block(64 << 10, '\n');
    for (int i = 0; i < 257; ++i) f << block;
  }
  std::string escapes = dir.File("escapes.txt");
  std::ofstream(escapes) << "0.5 press \x1b[2J\x1b]0;pwned\x07 10\n";
  std::filesystem::create_directory(dir.File("adir"));
  struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--scene", "castle"}, "--scene"}, {{"--level", "0"}, "--level"},
      {{"--level", "51"}, "--level"},     {{"--level", "x"}, "--level"},
      {{"--frames", "-1"}, "--frames"},   {{"--dt", "0"}, "--dt"},
      {{"--dt", "abc"}, "--dt"},          {{"--dt", "nan"}, "--dt"},
      {{"--dt", "1e9"}, "--dt"},          {{"--input", dir.File("missing.txt")}, "missing.txt"},
      {{"--input", badInput}, "line 1"},  {{"--bogus"}, "bogus"},
      {{"--data-dir"}, "--data-dir"},      {{"--vsync", "yes"}, "--vsync must be on or off"},
      {{"--lod", "3"}, "--lod must be auto, 0, 1 or 2"},
      {{"--input", dir.File("adir")}, "is a directory"},
      {{"--input", "/dev/zero"}, "line 1 is longer than 1024 bytes"},
      {{"--input", longLine}, "line 2 is longer than 1024 bytes"},
      {{"--input", huge}, "larger than 16 MiB"},
      {{"--input", escapes}, "\\x1b[2J\\x1b]0;pwned\\x07"},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames", "5", "--report", "-"};
    if (c.args.front() != "--data-dir") args.insert(args.end(), {"--data-dir", dir.Str()});
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = Tombsweep(args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.message;
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "raw escape byte: " << c.message;
    EXPECT_FALSE(std::filesystem::exists(dir.File("prefs.db"))) << c.message;
  }
}

TEST_F(Program, OutputFilesAreCheckedBeforeTheRunStarts) {
  std::filesystem::create_directory(dir.File("out"));
  std::ofstream(dir.File("old.json")) << "kept";
  struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--report", dir.File("missing/r.json")}, "No such file or directory"},
      {{"--report", dir.File("out")}, "is a directory"},
      {{"--screenshot", dir.File("missing/s.png")}, "No such file or directory"},
  };
  for (auto& c : cases) {
    std::vector<std::string> args = {"--frames", "5", "--data-dir", dir.File("store")};
    if (c.args[0] == "--report") args.push_back("--headless");
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = Tombsweep(args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_NE(r.err.find(c.args[1] + " cannot be written: " + c.message), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("store"))) << "the run started: " << r.err;
  }
  // A writable path is left as it was until the report replaces it; nothing is left beside it.
  RunReport({"--frames", "1", "--data-dir", dir.File("store")});
  Result ok = Tombsweep({"--headless", "--frames", "1", "--data-dir", dir.File("store"),
                         "--report", dir.File("old.json")});
  EXPECT_EQ(ok.code, 0) << ok.err;
  std::ifstream report(dir.File("old.json"));
  EXPECT_EQ(nlohmann::json::parse(report)["frames"], 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("out")));
}

TEST_F(Program, ASecondCopyOnOneDataDirectoryNeverSavesOverTheFirst) {
  ASSERT_EQ(Tombsweep({"prefs", "set", "Level", "7", "--data-dir", dir.Str()}).code, 0);
  DataDirLock first;  // the copy already playing on the directory
  std::string why;
  ASSERT_EQ(first.Acquire(dir.Str(), why), DataDirLock::Result::Held) << why;
  const std::string pid = "(process " + std::to_string(getpid()) + ")";

  // A windowed second copy does not start; a headless one plays from a fresh store in memory.
  Result windowed = Tombsweep({"--frames", "1", "--level", "3", "--data-dir", dir.Str()});
  EXPECT_EQ(windowed.code, 1);
  EXPECT_NE(windowed.err.find("another copy of the game is using it " + pid), std::string::npos)
      << windowed.err;
  EXPECT_NE(windowed.err.find("--no-save"), std::string::npos) << windowed.err;
  Result headless = Tombsweep({"--headless", "--frames", "2", "--level", "3", "--data-dir",
                               dir.Str(), "--report", "-"});
  EXPECT_EQ(headless.code, 0);
  EXPECT_NE(headless.err.find("saves nothing"), std::string::npos) << headless.err;
  nlohmann::json j = nlohmann::json::parse(headless.out);
  EXPECT_EQ(j["prefs"], nlohmann::json({{"Level", 3}}));

  // The prefs command still works on the store, and says a game may write over its change.
  Result set = Tombsweep({"prefs", "set", "Monis", "5", "--data-dir", dir.Str()});
  EXPECT_EQ(set.code, 0);
  EXPECT_NE(set.err.find("a game is running on " + dir.Str() + " " + pid), std::string::npos)
      << set.err;
  EXPECT_EQ(Tombsweep({"prefs", "get", "Level", "--data-dir", dir.Str()}).out, "7\n");

  // Once the first copy has gone, the next one saves again, with no note for the prefs command.
  first.Release();
  EXPECT_EQ(RunReport({"--level", "4", "--frames", "1", "--data-dir", dir.Str()})["prefs"]["Level"],
            4);
  Result after = Tombsweep({"prefs", "set", "Monis", "6", "--data-dir", dir.Str()});
  EXPECT_EQ(after.err, "");
}

TEST_F(Program, WithoutAWritableStoreAWindowedGameStartsOnlyWhenToldNotToSave) {
  std::ofstream(dir.File("file")) << "x";
  const std::string unusable = dir.File("file") + "/tombsweep";  // below a regular file
  Result windowed = Tombsweep({"--frames", "1", "--data-dir", unusable});
  EXPECT_EQ(windowed.code, 1);
  EXPECT_NE(windowed.err.find("cannot save progress in " + unusable), std::string::npos)
      << windowed.err;
  EXPECT_NE(windowed.err.find("--no-save"), std::string::npos) << windowed.err;

  Result headless =
      Tombsweep({"--headless", "--frames", "1", "--data-dir", unusable, "--report", "-"});
  EXPECT_EQ(headless.code, 0);
  EXPECT_NE(headless.err.find("saves nothing"), std::string::npos) << headless.err;

  // Asked for, the windowed game plays on a fresh store and touches no directory at all.
  Prefs::SetInt("Stale", 1);
  setenv("SDL_VIDEODRIVER", "none-available", 1);  // the window itself is not what is tested
  Result unsaved = Tombsweep(
      {"--no-save", "--frames", "1", "--level", "5", "--data-dir", dir.File("new"), "--report", "-"});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(unsaved.code, 0) << unsaved.err;
  EXPECT_NE(unsaved.err.find("saves nothing"), std::string::npos) << unsaved.err;
  const size_t start = unsaved.out.find('{');
  ASSERT_NE(start, std::string::npos) << unsaved.out;
  EXPECT_EQ(nlohmann::json::parse(unsaved.out.substr(start))["prefs"],
            nlohmann::json({{"Level", 5}}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("new")));
}

TEST_F(Program, AWindowedGameOnAReadOnlyStoreDoesNotStart) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  ASSERT_EQ(Tombsweep({"prefs", "set", "Level", "8", "--data-dir", dir.Str()}).code, 0);
  std::filesystem::permissions(dir.File("prefs.db"), std::filesystem::perms::owner_read);
  Result windowed = Tombsweep({"--frames", "1", "--data-dir", dir.Str()});
  EXPECT_EQ(windowed.code, 1);
  EXPECT_NE(windowed.err.find(dir.File("prefs.db") + " is read-only"), std::string::npos)
      << windowed.err;
  // Reading it still works.
  EXPECT_EQ(Tombsweep({"prefs", "get", "Level", "--data-dir", dir.Str()}).out, "8\n");
}

// A game saving over and over and the prefs command on the same store: every command waits its
// turn on the file's lock and succeeds.
TEST_F(Program, ThePrefsCommandWorksWhileAGameSaves) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    close(ready[0]);
    DataDirLock lock;
    std::string why;
    if (lock.Acquire(dir.Str(), why) != DataDirLock::Result::Held) _exit(3);
    PrefStore store;
    if (!store.Open(dir.File("prefs.db"))) _exit(4);
    // A save as a level's end makes it, a hundred times a second. The test starts once the
    // first save is in the store (a loaded machine may take a while to get there).
    for (int n = 0;; ++n) {
      if (!store.SetInt("Level", 1 + n % 50) || !store.SetInt("MaxWorld", 1 + n % 5) ||
          !store.SetInt("SelectedWeapon", n % 6) || !store.SetString("AvailableWeapons", "0,1") ||
          !store.SetInt("Monis", n))
        _exit(6);
      if (n == 0) {
        char ok = 1;
        if (write(ready[1], &ok, 1) != 1) _exit(5);
      }
      usleep(10000);
    }
  }
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  close(ready[0]);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    Result set = Tombsweep({"prefs", "set", "Note", std::to_string(i), "--data-dir", dir.Str()});
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_NE(set.err.find("a game is running"), std::string::npos) << set.err;
    EXPECT_EQ(Tombsweep({"prefs", "get", "Note", "--data-dir", dir.Str()}).out,
              std::to_string(i) + "\n");
    Result list = Tombsweep({"prefs", "list", "--json", "--data-dir", dir.Str()});
    ASSERT_EQ(list.code, 0) << list.err;
    nlohmann::json j = nlohmann::json::parse(list.out);
    EXPECT_TRUE(j["Level"].is_number_integer() && j["Monis"].is_number_integer()) << list.out;
  }
  int status = 0;
  EXPECT_EQ(waitpid(game, &status, WNOHANG), 0) << "the game stopped saving, status " << status;
  kill(game, SIGKILL);
  waitpid(game, &status, 0);
}

TEST_F(Program, PrefsCommandTakesTheDataDirAnywhere) {
  EXPECT_EQ(Tombsweep({"prefs", "set", "Level", "12", "--data-dir", dir.Str()}).code, 0);
  Result r = Tombsweep({"--data-dir", dir.Str(), "prefs", "get", "Level"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "12\n");
  // A store that cannot be opened: its directory is a file.
  std::ofstream(dir.File("file")) << "x";
  EXPECT_EQ(Tombsweep({"prefs", "list", "--data-dir", dir.File("file")}).code, 1);
}

TEST_F(Program, VersionHelpAndTheWindowlessNotice) {
  Result v = Tombsweep({"--version"});
  EXPECT_EQ(v.code, 0);
  EXPECT_EQ(v.out, std::string("tombsweep ") + CommandLine::VERSION + "\n");
  Result h = Tombsweep({"--help"});
  EXPECT_EQ(h.code, 0);
  EXPECT_NE(h.out.find("--report"), std::string::npos);
  // Where no window can open (here: no video driver at all) a windowed run says it runs headless.
  setenv("SDL_VIDEODRIVER", "none-available", 1);
  Result w = Tombsweep({"--frames", "1", "--data-dir", dir.Str()});
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(w.code, 0);
  EXPECT_NE(w.out.find("headless"), std::string::npos);
}

// SDL settles on a driver that shows nothing where there is no display; the game then says so
// and runs headless as well, unless it was asked for a screenshot, which that driver can draw.
TEST_F(Program, AnInvisibleVideoDriverRunsHeadless) {
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_VIDEODRIVER", driver, 1);
    Result r = Tombsweep({"--frames", "2", "--level", "2", "--data-dir", dir.Str(), "--report", "-"});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("tombsweep: no display to open a window on; running headless\n", 0), 0u)
        << r.out.substr(0, 200);
    const size_t start = r.out.find('{');
    ASSERT_NE(start, std::string::npos);
    EXPECT_TRUE(nlohmann::json::parse(r.out.substr(start))["fps"].is_null());  // nothing drawn
  }
}

TEST_F(Program, TheOffscreenVideoDriverDrawsAScreenshot) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "Mesa's EGL keeps a few allocations past unloading, which the leak check reports";
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Result shot = Tombsweep({"--frames", "2", "--level", "2", "--data-dir", dir.Str(),
                           "--screenshot", dir.File("shot.png")});
  unsetenv("SDL_VIDEODRIVER");
  if (shot.code != 0 && shot.err.find("no display") != std::string::npos)
    GTEST_SKIP() << "SDL has no offscreen driver with OpenGL here: " << shot.err;
  EXPECT_EQ(shot.code, 0) << shot.err;
  EXPECT_GT(std::filesystem::file_size(dir.File("shot.png")), 1000u);
}

}  // namespace
}  // namespace ts::test
