/*
 * Drives the preference store through real files in temporary directories, and in memory where no
 * file is needed. The persistence tests write through one store object and read through another,
 * so the values compared come from disk and not from the writer's state. Damaged files are built
 * by writing a sound store and then patching or cutting it, and a forked process plays the second
 * program that holds a lock. Captured log lines show whether an open was silent or warned.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "tests/support/TempDir.h"

namespace ts {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for before-and-after comparison. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream closes on return, so the bytes are flushed before a store
// opens the file.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Paths in `dir` whose name starts with `prefix`.
std::vector<fs::path> Matching(const fs::path& dir, const std::string& prefix) {
  // The iterator gives no particular order and does not descend into subdirectories, so a caller
  // should check the count before it indexes the result.
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path());
  return found;
}

size_t Warnings(const Log::Capture& cap) {
  size_t n = 0;
  // The comparison adds 1 for a warning and 0 for another level, so other log lines do not disturb
  // the counts.
  for (const auto& l : cap.Lines()) n += l.level == LogLevel::Warning;
  return n;
}

TEST(PrefStore, ValuesOfBothTypesSurviveReopening) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // The explicit length keeps the NUL and the b after it; built from the literal alone, the string
  // would be just "a".
  const std::string withNul("a\0b", 3);
  const std::string longText(100000, 'x');
  // The quote would end a string literal if the key were pasted into SQL text. Reading 7 back
  // under this key, with the other keys intact, shows it is handled as data.
  const std::string sqlKey = "x'); DROP TABLE prefs; --";
  {
    // This store is destroyed at the end of the block, before the next one opens the same file.
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.Path(), path);
    for (auto [key, v] : {std::pair{"Zero", 0}, {"Min", INT_MIN}, {"Max", INT_MAX}, {"Neg", -1}})
      EXPECT_TRUE(s.SetInt(key, v));
    EXPECT_TRUE(s.SetString("AvailableWeapons", "0,1,4"));
    EXPECT_TRUE(s.SetString("Empty", ""));
    EXPECT_TRUE(s.SetString("Nul", withNul));
    EXPECT_TRUE(s.SetString("Long", longText));
    EXPECT_TRUE(s.SetString("Unicode", "Grab\xc3\xa9 \xf0\x9f\xa7\x9f"));
    EXPECT_TRUE(s.SetInt(sqlKey, 7));
    EXPECT_TRUE(s.SetInt("", 3));
    EXPECT_TRUE(s.SetInt("Level", 5));
    EXPECT_TRUE(s.SetInt("level", 6));  // keys are case-sensitive
    EXPECT_TRUE(s.SetInt("Level", 9));  // overwrite
  }
  PrefStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_EQ(s.GetInt("Zero", 42), 0);
  EXPECT_EQ(s.GetInt("Min", 0), INT_MIN);
  EXPECT_EQ(s.GetInt("Max", 0), INT_MAX);
  EXPECT_EQ(s.GetInt("Neg", 0), -1);
  EXPECT_EQ(s.GetString("AvailableWeapons", "?"), "0,1,4");
  EXPECT_EQ(s.GetString("Empty", "?"), "");
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_EQ(s.GetString("Nul", ""), withNul);
  EXPECT_EQ(s.GetString("Long", ""), longText);
  EXPECT_EQ(s.GetString("Unicode", ""), "Grab\xc3\xa9 \xf0\x9f\xa7\x9f");
  EXPECT_EQ(s.GetInt(sqlKey, 0), 7);
  EXPECT_EQ(s.GetInt("", 0), 3);
  EXPECT_EQ(s.GetInt("Level", 0), 9);
  EXPECT_EQ(s.GetInt("level", 0), 6);

  std::vector<std::string> keys;
  for (const PrefEntry& e : s.Entries()) keys.push_back(e.key);
  // Keys come back in byte order: the empty key first, capitals before small letters, so "Level"
  // is far from "level", and the key starting with x last.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"", "AvailableWeapons", "Empty", "Level", "Long", "Max",
                                      "Min", "Neg", "Nul", "Unicode", "Zero", "level", sqlKey}));
  auto weapons = s.Find("AvailableWeapons");
  ASSERT_TRUE(weapons);
  EXPECT_EQ(weapons->type, PrefType::String);
  EXPECT_EQ(s.Find("Max")->type, PrefType::Int);
}

TEST(PrefStore, MissingKeysAndTheOtherTypeReadAsTheDefault) {
  PrefStore s;
  ASSERT_TRUE(s.OpenInMemory());
  EXPECT_EQ(s.GetInt("Level", 1), 1);
  EXPECT_EQ(s.GetString("AvailableWeapons", "none"), "none");
  EXPECT_FALSE(s.HasKey("Tutorialized"));
  EXPECT_FALSE(s.Find("Tutorialized"));

  s.SetString("Monis", "5");
  s.SetInt("Name", 5);
  // The text "5" is not converted to a number; a value of the other type counts as missing for the
  // getter, though HasKey still finds it.
  EXPECT_EQ(s.GetInt("Monis", -1), -1);
  EXPECT_EQ(s.GetString("Name", "d"), "d");
  EXPECT_TRUE(s.HasKey("Monis"));

  // Writing the other type replaces the value and its type.
  s.SetInt("Monis", 12);
  EXPECT_EQ(s.GetInt("Monis", -1), 12);
  EXPECT_EQ(s.GetString("Monis", "d"), "d");
  // Monis and Name: the change of type replaced the entry and did not add a second one under the
  // same key.
  EXPECT_EQ(s.Entries().size(), 2u);
}

TEST(PrefStore, DeletionsArePersistent) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    s.SetString("C", "c");
    EXPECT_TRUE(s.DeleteKey("A"));
    // Deleting a missing key counts as success, so callers need not check HasKey first.
    EXPECT_TRUE(s.DeleteKey("NotThere"));
  }
  {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.HasKey("A"));
    EXPECT_EQ(s.GetInt("B", 0), 2);
    EXPECT_TRUE(s.DeleteAll());
    EXPECT_TRUE(s.Entries().empty());
  }
  PrefStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_TRUE(s.Entries().empty());
  // DeleteAll removes the entries but leaves a store that still takes writes after reopening.
  EXPECT_TRUE(s.SetInt("After", 1));
}

// A batch's writes are seen inside it and reach the file only with the outermost commit; a batch
// rolled back, or left open when the store closes, leaves the file as it was.
TEST(PrefStore, BatchesCommitTogetherOrNotAtAll) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // Reads through a second store on the same file, so it sees what has been committed and not what
  // s holds in an open batch. It gives -1 for a missing key.
  const auto reopened = [&](const char* key) {
    PrefStore other;
    EXPECT_TRUE(other.Open(path));
    return other.GetInt(key, -1);
  };
  PrefStore s;
  ASSERT_TRUE(s.Open(path));
  ASSERT_TRUE(s.SetInt("Level", 1));

  ASSERT_TRUE(s.BeginBatch());
  ASSERT_TRUE(s.BeginBatch());  // nested: joins the outer batch
  EXPECT_TRUE(s.SetInt("Level", 2));
  // This ends the inner level only. Level reads 2 inside the outer batch, and the rollback below
  // still takes it back to 1.
  EXPECT_TRUE(s.CommitBatch());
  EXPECT_EQ(s.GetInt("Level", -1), 2);
  EXPECT_TRUE(s.SetInt("Monis", 50));
  s.RollbackBatch();
  EXPECT_EQ(s.GetInt("Level", -1), 1);
  EXPECT_FALSE(s.HasKey("Monis"));
  EXPECT_FALSE(s.CommitBatch()) << "nothing left to commit";

  ASSERT_TRUE(s.BeginBatch());
  EXPECT_TRUE(s.SetInt("Level", 3));
  EXPECT_TRUE(s.SetInt("Monis", 70));
  EXPECT_TRUE(s.CommitBatch());
  EXPECT_EQ(reopened("Level"), 3);
  EXPECT_EQ(reopened("Monis"), 70);

  ASSERT_TRUE(s.BeginBatch());
  EXPECT_TRUE(s.SetInt("Level", 4));
  // Closing with the batch open discards the 4, so the file still holds the 3 committed before.
  s.Close();
  EXPECT_EQ(reopened("Level"), 3);
  ASSERT_TRUE(s.Open(path));
  EXPECT_TRUE(s.SetInt("Level", 5)) << "a fresh store starts outside any batch";
  EXPECT_EQ(reopened("Level"), 5);
}

TEST(PrefStore, ClosedStoreReadsDefaultsAndRefusesWrites) {
  PrefStore s;
  EXPECT_FALSE(s.IsOpen());
  EXPECT_EQ(s.GetInt("Level", 4), 4);
  EXPECT_FALSE(s.SetInt("Level", 2));
  EXPECT_TRUE(s.Entries().empty());
}

// Builds a store at `path` holding enough data to span many pages.
void MakeStore(const std::string& path, int keys) {
  PrefStore s;
  // A failed ASSERT returns from this helper alone; the calling test records the failure and runs
  // on.
  ASSERT_TRUE(s.Open(path));
  for (int i = 0; i < keys; ++i)
    s.SetString("Key" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
}

// SQLite stores its header integers high byte first, so 99 is written as 00 00 00 63. Opening for
// both reading and writing keeps the rest of the file, where writing alone would truncate it.
void PatchBigEndian(const std::string& path, std::streamoff offset, uint32_t value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  char b[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
  f.seekp(offset);
  f.write(b, 4);
}

TEST(PrefStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"random bytes",
       [](const std::string& p) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(6000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteFile(p, bytes);
       }},
      {"text file", [](const std::string& p) { WriteFile(p, "Level=3\nMonis=10\n"); }},
      {"truncated store",
       [](const std::string& p) {
         MakeStore(p, 200);
         // The 200 values alone take 60,000 bytes, so half the file still starts with a valid
         // header but lacks pages that the header counts.
         fs::resize_file(p, fs::file_size(p) / 2);
       }},
      // Valid SQLite files that are not ours: a different application id, a newer layout.
      {"foreign database",
       [](const std::string& p) {
         MakeStore(p, 1);
         // Offset 68 of the SQLite header holds the application id.
         PatchBigEndian(p, 68, 0x12345678);
       }},
      {"unknown layout version",
       [](const std::string& p) {
         MakeStore(p, 1);
         // Offset 60 holds the user version, which the store uses as its layout number.
         PatchBigEndian(p, 60, 99);
       }},
      // Header byte 18, the format's write version: no SQLite writes a 30.
      {"header forbids writing",
       [](const std::string& p) {
         MakeStore(p, 1);
         // The temporary stream is destroyed at the end of this statement, which flushes the byte
         // before the store is opened.
         std::fstream(p, std::ios::binary | std::ios::in | std::ios::out).seekp(18).put(30);
       }},
      {"directory in the way",
       [](const std::string& p) {
         fs::create_directory(p);
         WriteFile(fs::path(p) / "inside.txt", "keep me");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    c.make(path);
    // Both facts must be taken before Open, which moves the old item away and puts a new file at
    // the same path.
    const bool wasDir = fs::is_directory(path);
    const std::string before = wasDir ? "" : ReadFile(path);

    Log::Capture cap;
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_TRUE(s.SetInt("Level", 3));

    auto aside = Matching(dir.Path(), "prefs.db.broken-");
    // Must stop the test on failure, because aside[0] is read below.
    ASSERT_EQ(aside.size(), 1u);
    if (wasDir)
      EXPECT_EQ(ReadFile(aside[0] / "inside.txt"), "keep me");
    else
      EXPECT_EQ(ReadFile(aside[0]), before);
    // One warning has to name both the original path and the new one, so a user can find the old
    // data.
    ASSERT_EQ(Warnings(cap), 1u);
    EXPECT_TRUE(cap.Contains(path, LogLevel::Warning));
    EXPECT_TRUE(cap.Contains(aside[0].string(), LogLevel::Warning));

    // The new store is a proper one: it reopens silently with the value.
    s.Close();
    PrefStore again;
    // The capture is still running, so a second warning here would raise the count checked below.
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.GetInt("Level", 0), 3);
    EXPECT_EQ(Warnings(cap), 1u);
    EXPECT_EQ(Matching(dir.Path(), "prefs.db.broken-").size(), 1u);
  }
}

TEST(PrefStore, ZeroByteFileIsANewEmptyStore) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // SQLite treats an empty file as an empty database, so this is not damage: no warning and
  // nothing moved aside.
  WriteFile(path, "");
  Log::Capture cap;
  PrefStore s;
  ASSERT_TRUE(s.Open(path));
  EXPECT_TRUE(s.SetString("AvailableWeapons", "0"));
  EXPECT_EQ(Warnings(cap), 0u);
  EXPECT_TRUE(Matching(dir.Path(), "prefs.db.broken-").empty());
}

TEST(PrefStore, LockedFileIsLeftAloneAndOpenFails) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  MakeStore(path, 3);
  const std::string before = ReadFile(path);

  // Another process holds the write lock on the region SQLite uses to grant readers, as a
  // writer in the middle of a commit does.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The lock needs a second process, since record locks held by one process do not conflict with
  // each other.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int fd = open(path.c_str(), O_RDWR);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0x40000000;  // pending byte, reserved byte and the shared range
    // 512 bytes, up to 0x400001ff. A lock may lie beyond the end of the file, so the small store
    // does not grow.
    lock.l_len = 2 + 510;
    // F_SETLK fails at once instead of waiting, and the result goes to the parent as one byte.
    char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    // The lock lasts as long as this process, so it sleeps until killed. _exit keeps a child that
    // does leave from running the test program's exit handlers.
    pause();
    _exit(0);
  }
  char ok = 0;
  // Blocks until the child has reported, so the store is not opened before the lock is in place.
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, 1);

  {
    Log::Capture cap;
    PrefStore s;
    EXPECT_FALSE(s.Open(path));
    // Nothing could be read past this lock: the store goes on in memory, from the defaults.
    EXPECT_TRUE(s.HeldElsewhere());
    EXPECT_EQ(s.Path(), "");
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_EQ(Warnings(cap), 1u);
    EXPECT_TRUE(cap.Contains(path, LogLevel::Warning));
  }
  kill(child, SIGKILL);
  // Waiting makes sure the child is gone and its lock released before the file is opened again.
  waitpid(child, nullptr, 0);
  close(ready[0]);
  close(ready[1]);

  EXPECT_TRUE(Matching(dir.Path(), "prefs.db.broken-").empty());
  EXPECT_EQ(ReadFile(path), before);
  PrefStore s;
  ASSERT_TRUE(s.Open(path));
  // The same three entries from MakeStore: a lock is temporary, so the file must not be treated as
  // damaged.
  EXPECT_EQ(s.Entries().size(), 3u);
}

}  // namespace
}  // namespace ts
