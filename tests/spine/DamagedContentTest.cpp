// The program on damaged data tables (TOMBSWEEP_CONTENT naming a copy of the game's tables with
// one of them broken): it stops with exit 1 and one line naming the file and, where an entry
// is at fault, the entry and the field; it never crashes, hangs or reads without bound.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>

#include "tests/support/TempDir.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where the first `"field": value` of the text starts and where its value ends (npos: none).
std::pair<size_t, size_t> FieldSpan(const std::string& text, const std::string& field) {
  const size_t start = text.find("\"" + field + "\"");
  if (start == std::string::npos) return {start, start};
  size_t end = text.find(':', start);
  if (end == std::string::npos) return {std::string::npos, std::string::npos};
  end = text.find_first_not_of(" \t", end + 1);
  end = text.find_first_of(",}\n", end);
  return {start, end == std::string::npos ? text.size() : end};
}

// The first `"field": value` of the text with its value replaced.
std::string SetField(const std::string& text, const std::string& field, const std::string& value) {
  const auto [start, end] = FieldSpan(text, field);
  if (start == std::string::npos) return text;
  return text.substr(0, start) + "\"" + field + "\": " + value + text.substr(end);
}

// The text without its first `, "field": value`.
std::string DropField(const std::string& text, const std::string& field) {
  const auto [start, end] = FieldSpan(text, field);
  if (start == std::string::npos) return text;
  const size_t comma = text.rfind(',', start);
  return text.substr(0, comma == std::string::npos ? start : comma) + text.substr(end);
}

struct Outcome {
  int status;
  std::string output;  // standard error only: the one message
};

// The program on the tables in `content`/data, until its first frame.
Outcome RunOn(const TempDir& content) {
  const fs::path program = fs::path(TS_BINARY_DIR) / "tombsweep";
  const std::string command = "TOMBSWEEP_CONTENT='" + content.Str() +
                              "' SDL_AUDIODRIVER=dummy timeout 60 '" + program.string() +
                              "' --headless --frames 1 --no-save 2>&1 >/dev/null";
  Outcome r{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
  r.status = pclose(p);
  return r;
}

void CopyTables(const TempDir& dir) {
  fs::create_directories(dir.Path() / "data");
  for (const auto& e : fs::directory_iterator(fs::path(TS_SOURCE_DIR) / "content" / "data"))
    fs::copy_file(e.path(), dir.Path() / "data" / e.path().filename());
}

struct Damage {
  const char* what;
  const char* file;
  std::function<std::string(const std::string&)> damage;
  const char* field;  // the field the message must name; null for damage to the whole file
  const char* says = "";
};

TEST(DamagedContent, TheProgramStopsWithOneMessageNamingFileEntryAndField) {
  const std::vector<Damage> cases = {
      {"truncated", "zombies.json", [](const std::string& t) { return t.substr(0, t.size() / 2); },
       nullptr},
      {"a string for a number", "zombies.json",
       [](const std::string& t) { return SetField(t, "health", "\"2\""); }, "health"},
      {"NaN", "bosses.json", [](const std::string& t) { return SetField(t, "speed", "NaN"); },
       nullptr},
      // Beyond a double: refused by the JSON reader, with its line and column.
      {"a huge number", "bosses.json",
       [](const std::string& t) { return SetField(t, "health", "1e999"); }, nullptr},
      {"a huge whole number", "zombies.json",
       [](const std::string& t) { return SetField(t, "loot", "123456789012345678901234567890"); },
       "loot"},
      {"a negative count", "bosses.json",
       [](const std::string& t) { return SetField(t, "numEnemiesPerSpawning", "-3"); },
       "numEnemiesPerSpawning"},
      {"a missing field", "store.json",
       [](const std::string& t) {
         return DropField(t, "cost");
       },
       "cost"},
      {"an empty array", "worlds.json", [](const std::string&) { return "{\"worlds\": []}"; },
       nullptr},
      {"a missing array", "store.json", [](const std::string&) { return "{}"; }, nullptr},
      {"deep nesting", "zombies.json",
       [](const std::string&) { return "{\"zombiesConfig\": " + std::string(200000, '['); },
       nullptr},
      {"a huge file", "worlds.json",
       [](const std::string& t) { return t + std::string(size_t{6} << 20, ' '); }, nullptr,
       "larger than 4 MiB"},
      {"control bytes in a name", "worlds.json",
       [](const std::string& t) { return SetField(t, "wallMaterial", "\"crypt\\n\\u001b[2J\""); },
       "wallMaterial"},
  };
  ASSERT_TRUE(fs::is_regular_file(fs::path(TS_BINARY_DIR) / "tombsweep"));
  for (const Damage& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " in " + c.file);
    TempDir dir;
    CopyTables(dir);
    const fs::path table = dir.Path() / "data" / c.file;
    const std::string damaged = c.damage(ReadFile(table));
    ASSERT_NE(damaged, ReadFile(table));
    std::ofstream(table, std::ios::binary | std::ios::trunc) << damaged;

    const auto [status, output] = RunOn(dir);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    ASSERT_FALSE(output.empty());
    EXPECT_EQ(output.find('\n'), output.size() - 1) << "more than one line: " << output;
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << output;
    EXPECT_NE(output.find(c.file), std::string::npos) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
    if (c.field) {
      EXPECT_NE(output.find("entry "), std::string::npos) << output;
      EXPECT_NE(output.find(std::string("\"") + c.field + "\""), std::string::npos) << output;
    }
  }
}

}  // namespace
}  // namespace ts::test
