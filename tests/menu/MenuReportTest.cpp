// With no scene and no level the program opens the main menu, and its report says what it shows;
// a later launch on the same store shows the progress saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/ProgramRunFixture.h"

namespace ts::test {
namespace {

class MenuReport : public ProgramRunFixture {};

TEST_F(MenuReport, AFreshStoreOpensTheMenuThenSavedProgressShowsAtTheNextLaunch) {
  nlohmann::json r = Run({"--headless", "--frames", "5"});
  EXPECT_EQ(r["scene"], "menu");
  EXPECT_EQ(r["menu"], nlohmann::json::parse(R"({"gold": 0, "startCaption": "Start Game",
                                                  "panel": "MainMenu", "worldsShown": 1})"));
  for (auto [key, value] : {std::pair{"Level", "14"}, {"Monis", "321"}, {"MaxWorld", "2"},
                            {"Tutorialized", "1"}})
    ASSERT_EQ(Tool({"prefs", "set", key, value}), 0);
  r = Run({"--headless", "--frames", "5"});
  EXPECT_EQ(r["menu"]["startCaption"], "Continue Game");
  EXPECT_EQ(r["menu"]["gold"], 321);
  EXPECT_EQ(r["menu"]["worldsShown"], 2);
  // --level alone still starts that level.
  r = Run({"--headless", "--frames", "5", "--level", "3"});
  EXPECT_EQ(r["scene"], "maze");
  EXPECT_TRUE(r["menu"].is_null());
}

}  // namespace
}  // namespace ts::test
