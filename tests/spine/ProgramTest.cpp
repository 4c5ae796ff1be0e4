// The tombsweep program, run in-process: options, the report and the prefs dispatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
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
      {{"--data-dir"}, "--data-dir"},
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

}  // namespace
}  // namespace ts::test
