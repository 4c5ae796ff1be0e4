// A seeded run repeats exactly: where the store lives, what else it holds and where in memory
// the game's objects lie change nothing in the game. The runs are in-process, one after the
// other; the second one allocates from a heap laid out backwards, so that any order the game
// takes from addresses comes out reversed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "tests/support/ProgramRunFixture.h"
#include "tests/support/ReversedHeap.h"

namespace ts::test {
namespace {

class RepeatRun : public ProgramRunFixture {
 protected:
  // A run on the data folder its arguments name.
  static nlohmann::json Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--report", "-"});
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::Run(args, out, err), 0) << err.str();
    const std::string text = out.str();
    const size_t start = text.find('{');
    return start == std::string::npos ? nlohmann::json()
                                      : nlohmann::json::parse(text.substr(start));
  }
};

// The bot plays a level it loses, and the zombies crowd round the hero's body for a long while:
// many bodies in contact and more zombies near him than steer in full, many of them raised on
// one spot, where any order taken from memory addresses shows.
TEST_F(RepeatRun, ASeededLevelRepeatsWhateverTheDataDirectoryAndItsStore) {
  const std::string shortDir = dir.File("a");
  const std::string longDir = dir.File(std::string(120, 'd'));
  std::ostringstream ignored;
  ASSERT_EQ(
      CommandLine::Run({"prefs", "set", "Unrelated", std::string(5000, 'x'), "--data-dir", longDir},
                       ignored, ignored),
      0);
  // 133 s of level 49: the hero falls, and the zombies press round him.
  const std::vector<std::string> game = {"--headless", "--autoplay", "--level",  "49",
                                         "--seed",     "4",          "--frames", "8000"};
  std::vector<std::string> first = game, second = game;
  first.insert(first.end(), {"--data-dir", shortDir});
  second.insert(second.end(), {"--data-dir", longDir});
  nlohmann::json a = Run(first), b;
  const size_t blocks = ReversedHeap::Blocks();
  {
    ReversedHeap::Scope reversed;
    b = Run(second);
  }
  ASSERT_GT(ReversedHeap::Blocks(), blocks + 10000) << "the second run used the reversed heap";
  ASSERT_TRUE(a.is_object());
  ASSERT_TRUE(b.is_object());
  EXPECT_EQ(a["heroDead"], true) << "the level is meant to be lost";
  EXPECT_EQ(b["prefs"]["Unrelated"], std::string(5000, 'x'));
  b["prefs"].erase("Unrelated");
  // Memory is the machine's figure, not the game's state.
  a.erase("peakRssMB");
  b.erase("peakRssMB");
  // Field by field, so a failure names what differs.
  for (auto& [key, value] : a.items()) EXPECT_EQ(value, b[key]) << key;
  EXPECT_EQ(a.size(), b.size());
}

}  // namespace
}  // namespace ts::test
