// Replays every input the fuzzers keep (their seeds and the inputs of faults found and fixed)
// through the same entry points, in the ordinary build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "fuzz/FuzzTargets.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Runs once per corpus name: the name picks a fuzz target and the folder of the same name, and the
// files there go through the target in turn. A target reports a problem as text, so an empty
// result is a pass. The preference store is closed after each run so that nothing stays open for
// the next.
class FuzzCorpusTest : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { Prefs::Close(); }
};

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST_P(FuzzCorpusTest, EveryKeptInputPassesItsChecks) {
  TempDir scratch;
  const std::string name = GetParam();
  std::function<std::string(std::string_view)> run;
  if (name == "input") run = FuzzTargets::Input;
  if (name == "tables") run = FuzzTargets::Tables;
  if (name == "cli") run = FuzzTargets::Cli;
  if (name == "font") run = FuzzTargets::FontFile;
  if (name == "picture") run = FuzzTargets::PictureFile;
  if (name == "store") run = [&](std::string_view b) { return FuzzTargets::Store(b, scratch.Str()); };
  if (name == "sound")
    run = [&](std::string_view b) { return FuzzTargets::SoundCacheFile(b, scratch.Str()); };
  // A name without a branch above leaves the function empty and stops here. A new corpus needs
  // both a branch and an entry in the list below.
  ASSERT_TRUE(run);

  const fs::path dir = fs::path(TS_SOURCE_DIR) / "fuzz" / "corpus" / name;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  // Directory iteration has no fixed order; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << dir;
  for (const fs::path& file : files) EXPECT_EQ(run(ReadBytes(file)), "") << file;
}

INSTANTIATE_TEST_SUITE_P(Corpora, FuzzCorpusTest,
                         ::testing::Values("input", "tables", "store", "cli", "font", "picture", "sound"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace ts
