// The report's HUD fields from a headless run of the program with scripted widget presses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/ProgramRunFixture.h"

namespace ts::test {
namespace {

// Runs the real command line in a scratch directory and checks the JSON report it leaves. The
// `prefs` tool and the run have to share one store, because the count set by the first is spent by
// the second.
class HudReport : public ProgramRunFixture {
 protected:
  // The temporary stream closes at the end of its statement, so the script is on disk before its
  // path is handed to the program.
  std::string Input(const std::string& text) {
    std::ofstream(dir.File("input.txt")) << text;
    return dir.File("input.txt");
  }
};

TEST_F(HudReport, PressesOnTheHudShowInTheHudTheCountsAndTheStore) {
  ASSERT_EQ(Tool({"prefs", "set", "Medkits", "2"}), 0);
  const nlohmann::json r =
      Run({"--headless", "--level", "3", "--frames", "120", "--input",
           Input("0.5 press ui HUD/Medkit\n1.0 press ui HUD/Drugs\n1.5 key escape\n")});
  // Asserted, because indexing a const JSON object with a key it lacks is undefined behaviour.
  ASSERT_TRUE(r.contains("hud"));
  const nlohmann::json& hud = r["hud"];
  EXPECT_EQ(r["medkits"], 1) << "spent at full health";
  EXPECT_EQ(r["prefs"]["Medkits"], 1);
  EXPECT_EQ(hud["hearts"], 2);
  EXPECT_EQ(hud["level"], "Level 3");
  EXPECT_EQ(hud["ammo"], "12");
  EXPECT_EQ(hud["weaponIcon"], "Weapon1");
  EXPECT_TRUE(hud["multiplier"].is_null()) << "hidden outside a spree";
  EXPECT_TRUE(hud["bossGauge"].is_null());
  // The order is grenades, drugs, medkits, so index 2 shows the one medkit left of two.
  ASSERT_EQ(hud["powerups"].size(), 3u);
  EXPECT_EQ(hud["powerups"][2]["count"], "x1");
  EXPECT_EQ(hud["powerups"][2]["shown"], true);
  EXPECT_EQ(hud["powerups"][1]["shown"], false);
  EXPECT_GT(hud["powerups"][0]["fill"].get<float>(), 0) << "every bar fills after a use";
  EXPECT_EQ(r["uiPressesMissed"], 1) << "the drugs button is hidden: none held";
  EXPECT_EQ(r["panel"], "PauseMenu");
  EXPECT_EQ(r["paused"], true);
}

}  // namespace
}  // namespace ts::test
