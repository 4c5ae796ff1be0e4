// The campaign bot, started in the main menu on a fresh store, plays the tutorial and the first
// level only through the menus' and panels' buttons, and the report counts it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

TEST(Campaign, FromAFreshStoreTheBotFinishesTheTutorialAndWinsLevelOneThroughTheMenus) {
  TempDir dir;
  std::ostringstream out, err;
  ASSERT_EQ(CommandLine::Run({"--headless", "--autoplay", "--seed", "3", "--frames", "9000",
                              "--data-dir", dir.Str(), "--report", "-"},
                             out, err),
            0)
      << err.str();
  Prefs::Close();
  const std::string text = out.str();
  const nlohmann::json r = nlohmann::json::parse(text.substr(text.find('{')));
  const nlohmann::json& c = r["campaign"];
  ASSERT_TRUE(c.is_object());
  ASSERT_GE(c["levels"].size(), 2u);
  EXPECT_EQ(c["levels"][0]["level"], "tutorial");
  EXPECT_TRUE(c["levels"][0]["won"]);
  EXPECT_EQ(c["levels"][1]["level"], 1);
  EXPECT_TRUE(c["levels"][1]["won"]);
  EXPECT_GE(c["highestLevel"], 2) << "went on to the next level";
  EXPECT_GE(c["levelsWon"], 2);
  EXPECT_GT(c["goldEarned"], 0);
  // The progress is in the store: the tutorial is done and a later level is saved.
  EXPECT_EQ(r["prefs"]["Tutorialized"], 1);
  EXPECT_GE(r["prefs"]["Level"], 2);
  EXPECT_EQ(r["uiPressesMissed"], 0);
}

}  // namespace
}  // namespace ts::test
