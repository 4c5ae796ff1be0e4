#pragma once
// A fixture that runs the program's command line in this process on its own data folder, with
// silent stand-ins for every sound so no run spends its start-up making them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/audio/SoundNames.h"
#include "platform/audio/AudioClips.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts::test {

class ProgramRunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
  }
  void TearDown() override {
    AudioClips::Clear();
    Prefs::Close();
  }
  // A command (such as `prefs`) on the data folder; its exit code.
  int Tool(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", dir.Str()});
    std::ostringstream out, err;
    return CommandLine::Run(args, out, err);
  }
  // A game run that must succeed; its report (empty when none was written).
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

}  // namespace ts::test
