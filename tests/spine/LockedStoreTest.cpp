// The program started while another process holds its preference database in a transaction of
// its own (a tool or a backup holding the file): the game starts, windowed or not, on what could
// be read past the lock, says so once, saves nothing into the file and never sets it aside;
// the prefs command refuses to write instead of pretending.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
  int status = -1;
  std::string err;
};

// `tombsweep ARGS` (the built program), standard error kept, with `env` before it.
Outcome Program(const std::string& args, const std::string& env = "") {
  const fs::path program = fs::path(TS_BINARY_DIR) / "tombsweep";
  const std::string command = env + " SDL_AUDIODRIVER=dummy timeout 120 '" + program.string() +
                              "' " + args + " 2>&1 >/dev/null";
  Outcome r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) r.err.append(buffer, n);
  r.status = pclose(p);
  return r;
}

bool Exited(const Outcome& r, int code) {
  return WIFEXITED(r.status) && WEXITSTATUS(r.status) == code;
}

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// A child process that holds the database in an open transaction until it is killed.
class LockHolder {
 public:
  LockHolder(const std::string& path, const char* sql) {
    int ready[2];
    if (pipe(ready) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      sqlite3* db = nullptr;
      char ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK
                    ? 1
                    : 0;
      if (write(ready[1], &ok, 1) != 1) _exit(1);
      pause();
      _exit(0);
    }
    char ok = 0;
    held_ = child_ > 0 && read(ready[0], &ok, 1) == 1 && ok == 1;
    close(ready[0]);
    close(ready[1]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool Held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  bool held_ = false;
};

TEST(LockedStore, TheGameStartsOnWhatCouldBeReadAndSavesNothing) {
  struct Case {
    const char* name;
    const char* sql;           // what the other process holds open
    nlohmann::json expected;   // the store the game plays on ("Level" is the command line's)
  } cases[] = {
      // A writer in the middle of its transaction: the committed values can still be read.
      {"write transaction", "BEGIN IMMEDIATE; UPDATE prefs SET int_value = 999 WHERE key = 'Monis';",
       {{"Level", 2}, {"Monis", 500}, {"SelectedWeapon", 1}}},
      // An exclusive holder: nothing can be read, the game starts from the defaults.
      {"exclusive transaction", "BEGIN EXCLUSIVE;", {{"Level", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string data = " --data-dir '" + dir.Str() + "'";
    ASSERT_TRUE(Exited(Program("prefs set Monis 500 --int" + data), 0));
    ASSERT_TRUE(Exited(Program("prefs set SelectedWeapon 1 --int" + data), 0));
    const std::string before = [&] {
      std::ifstream in(dir.File("prefs.db"), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    }();

    LockHolder holder(dir.File("prefs.db"), c.sql);
    ASSERT_TRUE(holder.Held());
    // Headless, and windowed (SDL finds no video driver, so the run goes on headless, but the
    // store is judged as for a windowed game, which does not start on an unusable store).
    for (const char* env : {"", "SDL_VIDEODRIVER=none-available"}) {
      SCOPED_TRACE(env);
      const std::string headless = *env ? "" : " --headless";
      const Outcome r = Program("--level 2 --frames 120 --report '" + dir.File("report.json") + "'" +
                                headless + data,
                            env);
      EXPECT_TRUE(Exited(r, 0)) << r.status << "\n" << r.err;
      EXPECT_EQ(Count(r.err, "locked by another process"), 1u) << r.err;
      EXPECT_EQ(Count(r.err, "Preference store"), 1u) << r.err;
      EXPECT_EQ(Count(r.err, "saves nothing"), 0u) << "said twice\n" << r.err;
      std::ifstream report(dir.File("report.json"));
      nlohmann::json j = nlohmann::json::parse(report, nullptr, false);
      EXPECT_EQ(j["prefs"], c.expected);
    }
    // The prefs command does not write into a copy and report success.
    const Outcome set = Program("prefs set Monis 7 --int" + data);
    EXPECT_TRUE(Exited(set, 1)) << set.err;

    holder.Release();
    // The file is as it was: nothing saved into it, nothing set aside.
    std::ifstream in(dir.File("prefs.db"), std::ios::binary);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), before);
    for (const auto& e : fs::directory_iterator(dir.Path()))
      EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
  }
}

}  // namespace
}  // namespace ts::test
