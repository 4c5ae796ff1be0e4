// With no scene and no level the program opens the main menu, and its report says what it shows;
// a later launch on the same store shows the progress saved.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/CommandLine.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

class MenuReport : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
  }
  void TearDown() override {
    AudioClips::Clear();
    Prefs::Close();
  }
  int Tool(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", dir.Str()});
    std::ostringstream out, err;
    return CommandLine::Run(args, out, err);
  }
  nlohmann::json Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", dir.Str(), "--report", "-"});
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::Run(args, out, err), 0) << err.str();
    const std::string text = out.str();
    const size_t start = text.find('{');
    return start == std::string::npos ? nlohmann::json() : nlohmann::json::parse(text.substr(start));
  }
  TempDir dir;
};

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
