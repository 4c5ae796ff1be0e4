/*
 * Exercises the static Prefs store in its two modes: in memory while no data directory is open,
 * and backed by prefs.db after a successful Open. Close ends either mode and clears what can be
 * read, so the fixture calls it on both sides of each test. The last test only works out a
 * directory name from the environment and opens nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "tests/support/TempDir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Close(); }
  void TearDown() override { Prefs::Close(); }
};

TEST_F(PrefsTest, WithoutAFileStoreValuesLiveInMemoryOnly) {
  EXPECT_FALSE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::Path(), "");
  EXPECT_EQ(Prefs::GetInt("Level", 1), 1);
  EXPECT_TRUE(Prefs::SetInt("Level", 4));
  EXPECT_EQ(Prefs::GetInt("Level", 1), 4);
  Prefs::Close();
  EXPECT_FALSE(Prefs::HasKey("Level"));
}

TEST_F(PrefsTest, OpenCreatesTheDataDirectoryAndKeepsValues) {
  TempDir dir;
  // Neither level exists yet, so Open has to create both.
  const fs::path data = dir.Path() / "share" / "tombsweep";
  ASSERT_TRUE(Prefs::Open(data.string()));
  EXPECT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::Path(), (data / "prefs.db").string());
  Prefs::SetString("AvailableWeapons", "0,2");
  Prefs::Close();
  // Shows that nothing is left in memory, so the value read after reopening must come from the
  // file. The trailing slash in the second Open must lead to the same directory.
  EXPECT_FALSE(Prefs::HasKey("AvailableWeapons"));
  ASSERT_TRUE(Prefs::Open(data.string() + "/"));
  EXPECT_EQ(Prefs::GetString("AvailableWeapons"), "0,2");
  EXPECT_EQ(Prefs::GetInt("Monis"), 0);
}

TEST_F(PrefsTest, UnusableDataDirectoryFallsBackToMemory) {
  TempDir dir;
  const fs::path file = dir.Path() / "plain-file";
  std::ofstream(file) << "x";
  // An empty path and a path below a regular file, where no directory can be created. Each failed
  // Open logs one line and leaves a store that still takes values.
  for (const std::string& dataDir : {std::string(), (file / "sub").string()}) {
    SCOPED_TRACE(dataDir);
    Log::Capture cap;
    EXPECT_FALSE(Prefs::Open(dataDir));
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_TRUE(Prefs::SetInt("Level", 2));
    EXPECT_EQ(Prefs::GetInt("Level"), 2);
  }
}

// Sets or clears an environment variable for the scope of one case.
class EnvVar {
 public:
  // The old value is copied because setenv or unsetenv may invalidate the pointer from getenv. An
  // empty optional means unset, which differs from set to "".
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Borrowed, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(PrefsTest, DefaultDataDirFollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string expected;
  };
  // An empty or relative XDG_DATA_HOME is passed over in favour of HOME, and a trailing slash on
  // HOME must not double up in the result.
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/tombsweep"},
      {"", "/home/ann", "/home/ann/.local/share/tombsweep"},
      {std::nullopt, "/home/ann/", "/home/ann/.local/share/tombsweep"},
      {"relative/dir", "/home/ann", "/home/ann/.local/share/tombsweep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EnvVar xdg("XDG_DATA_HOME", c.xdg);
    EnvVar home("HOME", c.home);
    EXPECT_EQ(Prefs::DefaultDataDir(), c.expected);
  }
}

}  // namespace
}  // namespace ts
