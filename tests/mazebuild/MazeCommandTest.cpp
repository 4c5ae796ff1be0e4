// `tombsweep maze`, the world-materials table and the report's maze field, run in-process.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/CommandLine.h"
#include "content/audio/SoundNames.h"
#include "content/maze/WorldsTable.h"
#include "maze/WorldMazesConfig.h"
#include "platform/audio/AudioClips.h"
#include "platform/render/Material.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

using nlohmann::json;

// Runs the command line in-process and checks what it prints, then checks the table that gives
// each level its wall and floor materials. The command tests pass arguments through Tombsweep,
// which captures the exit code and both streams, and most read the result as JSON through
// MazeJson. The table tests call WorldsTable and WorldMazesConfig directly. The report tests play
// a few headless frames of a level and read the maze entry of the report printed at the end.
struct Result {
  int code;
  std::string out, err;
};

Result Tombsweep(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = CommandLine::Run(args, out, err);
  return {code, out.str(), err.str()};
}

// A failing exit code is recorded but does not stop the helper; output that is not JSON then makes
// json::parse throw, which fails the calling test.
json MazeJson(std::vector<std::string> args) {
  args.insert(args.begin(), "maze");
  args.push_back("--json");
  Result r = Tombsweep(args);
  EXPECT_EQ(r.code, 0) << r.err;
  return json::parse(r.out);
}

TEST(MazeCommand, Level9IsAPerfectElevenByElevenMazeWithTombsOnItsDeadEnds) {
  const json j = MazeJson({"--level", "9", "--seed", "5"});
  EXPECT_EQ(j["rows"], 11);
  EXPECT_EQ(j["columns"], 11);
  EXPECT_EQ(j["algorithm"], "PureRecursive");
  EXPECT_EQ(j["seed"], 5);
  EXPECT_EQ(j["fullRandom"], false);
  EXPECT_EQ(j["cellWidth"], 5.8);
  EXPECT_EQ(j["cellHeight"], 5.8);
  EXPECT_EQ(j["gap"], 0.2);
  EXPECT_EQ(j["numWallsToDelete"], 12);
  EXPECT_EQ(j["knockOuts"], 12);
  // Knock-outs count draws, and one wall can be drawn more than once, so 12 draws may remove fewer
  // than 12 walls.
  EXPECT_GE(j["wallsRemoved"].get<int>(), 1);
  EXPECT_LE(j["wallsRemoved"].get<int>(), 12);
  // The counts follow from the size: 11 * 11 = 121 cells, 12 * 12 = 144 grid corners and 4 * 11 =
  // 44 props along the border.
  EXPECT_EQ(j["floorDecals"], 121);
  EXPECT_EQ(j["pillars"], 144);
  EXPECT_EQ(j["borderProps"], 44);
  EXPECT_EQ(j["navigation"]["reachableCells"], 121);
  EXPECT_GT(j["navigation"]["polygons"].get<int>(), 0);

  // The cells are the generator's: a perfect maze has exactly rows * columns - 1 openings
  // between neighbours; the depth-first carver flags each wall once.
  ASSERT_EQ(j["cells"].size(), 121u);
  std::set<std::pair<int, int>> goals;
  int flags = 0;
  for (const json& c : j["cells"]) {
    for (const char* key : {"row", "column", "right", "front", "left", "back", "visited", "goal"})
      ASSERT_TRUE(c.contains(key)) << key;
    EXPECT_EQ(c["visited"], true);
    flags += c["right"].get<bool>() + c["front"].get<bool>() + c["left"].get<bool>() +
             c["back"].get<bool>();
    // The start corner gets no tomb even when it is a goal, so it is left out before the
    // comparison with the tombs.
    if (c["goal"] == true && !(c["row"] == 0 && c["column"] == 0))
      goals.insert({c["row"].get<int>(), c["column"].get<int>()});
  }
  const int edges = 2 * 11 * 12;  // every grid edge, border included
  // There are 264 edges and a perfect maze opens 120 of them, so 144 flags are expected. The sum
  // works only while no wall is flagged by both of its cells. The flags describe the maze before
  // knock-outs, which is why wallsRemoved does not enter here.
  EXPECT_EQ(edges - flags, 121 - 1);
  EXPECT_EQ(j["wallsPlaced"], flags);
  // Each placed wall has one decal, and a removed wall takes its decal with it.
  EXPECT_EQ(j["wallDecals"].get<int>(), flags - j["wallsRemoved"].get<int>());
  std::set<std::pair<int, int>> tombs;
  for (const json& t : j["tombs"]) tombs.insert({t["row"].get<int>(), t["column"].get<int>()});
  EXPECT_FALSE(tombs.empty());
  EXPECT_EQ(tombs, goals);
}

TEST(MazeCommand, SeedsReproduceMazes) {
  const json a = MazeJson({"--level", "6", "--seed", "42"});
  EXPECT_EQ(MazeJson({"--level", "6", "--seed", "42"}), a);
  // Only the cells are compared, since the seed field would differ even if the mazes were the
  // same.
  EXPECT_NE(MazeJson({"--level", "6", "--seed", "43"})["cells"], a["cells"]);
  // A full-random build prints the seed it started from; that seed builds the same maze.
  const json f = MazeJson({"--level", "6", "--full-random"});
  EXPECT_EQ(f["fullRandom"], true);
  ASSERT_TRUE(f["seed"].is_number_integer());
  // The printed seed is fed back as an ordinary fixed seed. The two documents differ in
  // fullRandom, so only the cells and tombs are compared.
  const json again = MazeJson({"--level", "6", "--seed", std::to_string(f["seed"].get<int>())});
  EXPECT_EQ(again["cells"], f["cells"]);
  EXPECT_EQ(again["tombs"], f["tombs"]);
}

TEST(MazeCommand, RowsColumnsAndAlgorithmAreUsedAsGiven) {
  const json j =
      MazeJson({"--rows", "4", "--columns", "7", "--algorithm", "RandomTree", "--seed", "1"});
  EXPECT_EQ(j["rows"], 4);
  EXPECT_EQ(j["columns"], 7);
  EXPECT_EQ(j["algorithm"], "RandomTree");
  // A maze sized by hand has no level to take a wall count from, so nothing is knocked out unless
  // it is asked for.
  EXPECT_EQ(j["numWallsToDelete"], 0);
  EXPECT_EQ(j["knockOuts"], 0);
  EXPECT_EQ(j["navigation"]["reachableCells"], 28);
  // The algorithm can be given by number as well as by name.
  EXPECT_EQ(MazeJson({"--rows", "3", "--columns", "3", "--algorithm", "4"})["algorithm"],
            "RecursiveDivision");
  // Takes the largest row count together with the smallest column count, both still accepted.
  EXPECT_EQ(MazeJson({"--rows", "100", "--columns", "1"})["cells"].size(), 100u);
}

TEST(MazeCommand, DrawsTheMazeByDefault) {
  Result r = Tombsweep({"maze", "--level", "1", "--seed", "3"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line;
  int drawn = 0;
  // The drawing ends at the first line that does not begin with a corner or a wall; the summary
  // comes outside it.
  while (std::getline(lines, line) && (line[0] == '+' || line[0] == '|')) {
    // Three characters a column and one closing character: 3 * 3 + 1 = 10.
    EXPECT_EQ(line.size(), 10u);  // 3 columns
    ++drawn;
  }
  EXPECT_EQ(drawn, 7);  // 2 * 3 + 1
  EXPECT_NE(r.out.find("3 x 3 PureRecursive, seed 3"), std::string::npos) << r.out;
}

// A refused command exits with 2, prints nothing on the standard output and explains itself in a
// single line on the error stream. A new fault needs only a row here with its arguments and a part
// of its message.
TEST(MazeCommand, BadValuesExitWithOneMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--level", "0"}, "--level must be from 1 to 50"},
      {{"--level", "51"}, "--level must be from 1 to 50"},
      {{"--level", "nine"}, "--level must be a whole number"},
      {{"--level", "20"}, "boss fight"},
      {{"--rows", "3"}, "--rows and --columns go together"},
      {{"--rows", "0", "--columns", "3"}, "--rows must be from 1 to 100"},
      {{"--rows", "3", "--columns", "101"}, "--columns must be from 1 to 100"},
      {{"--level", "3", "--rows", "3", "--columns", "3"}, "cannot be used together"},
      {{"--algorithm", "Spiral"}, "--algorithm must be"},
      {{"--algorithm", "5"}, "--algorithm must be"},
      {{"--seed", "x1"}, "--seed must be a whole number"},
      {{"--seed", "99999999999"}, "--seed must be from"},
      {{"--seed", "1", "--full-random"}, "cannot be used together"},
      {{"--knock-outs", "2"}, "--knock-outs goes with --rows"},
      {{"--colour"}, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"maze"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = Tombsweep(args);
    EXPECT_EQ(r.code, 2) << c.args[0];
    EXPECT_TRUE(r.out.empty()) << c.args[0];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Counting line ends catches a second message, or usage text added after the first.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// ---- the world-materials table ----

TEST(WorldsTable, TheGamesTableHasFiveWorldsAndTheLastServesTheLastLevels) {
  std::string error;
  auto table = WorldsTable::Default(&error);
  ASSERT_TRUE(table) << error;
  ASSERT_EQ(table->worldMazesConfig.size(), 5u);
  std::set<std::string> names;
  for (const WorldMazeConfig& w : table->worldMazesConfig) {
    ASSERT_TRUE(w.wallMaterial && w.floorMaterial);
    names.insert(w.wallMaterial->name);
    names.insert(w.floorMaterial->name);
  }
  // Five worlds with two materials each give ten names only if no material is used twice.
  EXPECT_EQ(names.size(), 10u) << "every world looks different";
  struct Case {
    int level, index;
  };
  // The edges matter most: level 9 is still in the first world, level 10 already in the second,
  // and level 50 stays on the last entry instead of running past it. Level 0 falls back to the
  // first.
  for (Case c : {Case{1, 0}, {9, 0}, {10, 1}, {15, 1}, {41, 4}, {49, 4}, {50, 4}, {0, 0}})
    EXPECT_EQ(table->IndexForLevel(c.level), c.index) << "level " << c.level;
  // The last entry serves the levels beyond a shorter table: with three worlds, level 45 gives
  // index 2, the same as level 25.
  WorldMazesConfig three;
  three.worldMazesConfig.resize(3);
  EXPECT_EQ(three.IndexForLevel(45), 2);
  EXPECT_EQ(three.IndexForLevel(25), 2);
  // An empty table has no last entry to fall back on, so callers get -1 or a null pointer and must
  // check for it.
  EXPECT_EQ(WorldMazesConfig{}.IndexForLevel(5), -1);
  EXPECT_EQ(WorldMazesConfig{}.ForLevel(5), nullptr);
}

TEST(WorldsTable, FaultsNameTheFileTheEntryAndTheField) {
  // One valid entry, reused to build the unclosed text, the out-of-order table and the table that
  // must parse.
  const std::string ok =
      R"({"worldNum": 1, "wallMaterial": "crypt_stone", "floorMaterial": "packed_dirt"})";
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"{\"worlds\": [" + ok, "not valid JSON"},
      {R"({"world": []})", "\"worlds\" must be an array"},
      {R"({"worlds": []})", "at least one entry"},
      {R"({"worlds": [{"worldNum": 1, "floorMaterial": "packed_dirt"}]})",
       "worlds[0]: field \"wallMaterial\": missing"},
      {R"({"worlds": [{"worldNum": 1, "wallMaterial": "marble", "floorMaterial": "packed_dirt"}]})",
       "worlds[0]: field \"wallMaterial\": unknown material \"marble\""},
      {R"({"worlds": [{"worldNum": 1, "wallMaterial": "crypt_stone", "floorMaterial": "moss_patch"}]})",
       "field \"floorMaterial\": unknown material"},
      {"{\"worlds\": [" + ok + R"(, {"worldNum": 3, "wallMaterial": "obsidian",
       "floorMaterial": "ember_rock"}]})",
       "worlds[1]: field \"worldNum\": 3 is out of order"},
      {R"({"worlds": [{"worldNum": 1, "wallMaterial": "crypt_stone", "floorMaterial": "packed_dirt", "tint": 2}]})",
       "\"tint\""},
      {R"({"worlds": [{"worldNum": "1", "wallMaterial": "crypt_stone", "floorMaterial": "packed_dirt"}]})",
       "field \"worldNum\": must be a whole number"},
      {R"({"worlds": [{"worldNum": 1, "wallMaterial": "crypt_stone", "floorMaterial": "packed_dirt",
       "tombMinSpawnTime": 4}]})",
       "field \"tombMaxSpawnTime\": missing"},
      {R"({"worlds": [{"worldNum": 1, "wallMaterial": "crypt_stone", "floorMaterial": "packed_dirt",
       "tombMinSpawnTime": 6, "tombMaxSpawnTime": 4}]})",
       "field \"tombMaxSpawnTime\": is less than tombMinSpawnTime"},
      {R"({"worlds": [{"worldNum": 1, "wallMaterial": "crypt_stone", "floorMaterial": "packed_dirt",
       "tombMinSpawnTime": 0.1, "tombMaxSpawnTime": 4}]})",
       "field \"tombMinSpawnTime\""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WorldsTable::Parse(c.text, "worlds.json", error)) << c.text;
    // rfind with position 0 matches only at the start, so the file name must lead the message.
    EXPECT_EQ(error.rfind("worlds.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  auto table = WorldsTable::Parse("{\"worlds\": [" + ok + "]}", "worlds.json", error);
  ASSERT_TRUE(table) << error;
  // Level 33 lies far past the only world, which serves it all the same.
  EXPECT_EQ(table->ForLevel(33)->wallMaterial->name, "crypt_stone");
}

// ---- the report ----

class MazeReport : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioClips::Register(SoundNames::GAME_MUSIC,
                         AudioClip::FromFloat("stand-in", 1, std::vector<float>(441, 0.1f)));
  }
  // Runs before the members are destroyed, so the prefs are closed while the temporary directory
  // still exists.
  void TearDown() override { Prefs::Close(); }
  json Report(const std::string& level) {
    Result r = Tombsweep({"--headless", "--level", level, "--frames", "3", "--seed", "8",
                          "--data-dir", dir.Str(), "--report", "-"});
    EXPECT_EQ(r.code, 0) << r.err;
    // Reads from the first brace on, so text printed ahead of the report is skipped.
    return json::parse(r.out.substr(r.out.find('{')));
  }
  TempDir dir;
};

TEST_F(MazeReport, HoldsTheMazeTheLevelBuilt) {
  const json j = Report("4");
  const json& m = j["maze"];
  ASSERT_TRUE(m.is_object()) << j.dump();
  EXPECT_EQ(m["rows"], 7);
  EXPECT_EQ(m["columns"], 5);
  // The level builds its maze fully at random even though the run itself was given --seed 8.
  EXPECT_EQ(m["fullRandom"], true);
  EXPECT_TRUE(m["seed"].is_null());  // drawn from wherever the game's random source stood
  // The game's count of enemy spawners must agree with the tombs the maze reports.
  EXPECT_EQ(m["tombs"].size(), j["numEnemySpawners"].get<size_t>());
  EXPECT_EQ(m["navigation"]["reachableCells"], 35);
  EXPECT_TRUE(Report("10")["maze"].is_null());  // a boss fight builds no maze
}

}  // namespace
}  // namespace ts::test
