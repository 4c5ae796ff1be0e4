// `cmake --install` gives a program that runs from anywhere: it finds its data tables under its
// own install prefix, TOMBSWEEP_CONTENT goes before them, and the source tree comes last.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string output;  // standard output and error together
};

// Runs a shell command line; `2>&1` is added.
Outcome Shell(const std::string& command) {
  Outcome r{-1, {}};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Install, AnInstalledGameRunsFromTheRootFolderAndFindsItsData) {
  TempDir dir;
  const fs::path prefix = dir.Path() / "prefix";
  Outcome install = Shell(std::string("'") + TS_CMAKE_COMMAND + "' --install " +
                      Quote(TS_BINARY_DIR) + " --prefix " + Quote(prefix));
  ASSERT_EQ(install.code, 0) << install.output;

  // The program, every data table, the desktop entry and its icon.
  const fs::path program = prefix / "bin" / "tombsweep";
  const fs::path data = prefix / "share" / "tombsweep" / "data";
  ASSERT_TRUE(fs::is_regular_file(program));
  int tables = 0;
  for (const auto& e : fs::directory_iterator(fs::path(TS_SOURCE_DIR) / "content" / "data")) {
    if (e.path().extension() != ".json") continue;
    ++tables;
    EXPECT_EQ(ReadFile(data / e.path().filename()), ReadFile(e.path())) << e.path().filename();
  }
  EXPECT_GE(tables, 2);
  const std::string desktop = ReadFile(prefix / "share" / "applications" / "tombsweep.desktop");
  EXPECT_NE(desktop.find("Exec=tombsweep"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("Icon=tombsweep"), std::string::npos) << desktop;
  const std::string icon =
      ReadFile(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "tombsweep.svg");
  EXPECT_NE(icon.find("<svg"), std::string::npos);

  // Run from the root folder, with the tables found under the prefix.
  const std::string run = "cd / && SDL_AUDIODRIVER=dummy " + Quote(program) +
                          " --headless --level 3 --seed 1 --frames 30 --data-dir " +
                          Quote(dir.Path() / "save");
  const std::string report = (dir.Path() / "report.json").string();
  Outcome game = Shell("env -u TOMBSWEEP_CONTENT sh -c \"" + run + " --report '" + report + "'\"");
  ASSERT_EQ(game.code, 0) << game.output;
  nlohmann::json j = nlohmann::json::parse(ReadFile(report));
  EXPECT_EQ(j["level"], 3);
  EXPECT_EQ(j["scene"], "maze");

  // The installed tables are the ones read: a broken one stops the game, naming its path...
  std::ofstream(data / "zombies.json") << "{";
  Outcome broken = Shell("env -u TOMBSWEEP_CONTENT sh -c \"" + run + "\"");
  EXPECT_EQ(broken.code, 1);
  EXPECT_NE(broken.output.find((data / "zombies.json").string()), std::string::npos)
      << broken.output;
  // ...unless TOMBSWEEP_CONTENT names another folder holding data/, which comes first.
  Outcome named = Shell("TOMBSWEEP_CONTENT=" + Quote(fs::path(TS_SOURCE_DIR) / "content") +
                    " sh -c \"" + run + "\"");
  EXPECT_EQ(named.code, 0) << named.output;
  // Without installed tables the program falls back on the source tree it was built from.
  fs::remove_all(data);
  Outcome source = Shell("env -u TOMBSWEEP_CONTENT sh -c \"" + run + "\"");
  EXPECT_EQ(source.code, 0) << source.output;
}

}  // namespace
}  // namespace ts::test
