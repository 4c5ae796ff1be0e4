/*
 * Turns a table's file name into a path by walking an ordered list of folders and taking the first
 * that holds it under data/. SearchFolders builds that list afresh on each call, and both the
 * search and the error text use it, so the message names the folders the search would try.
 */
#include "content/data/DataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ts {

namespace {

namespace fs = std::filesystem;

// The data folder relative to the folder the program is installed in (for example
// "../share/tombsweep"), and the source tree's content folder; both set by the build.
#ifndef TS_DATA_FROM_BINDIR
#define TS_DATA_FROM_BINDIR "../share/tombsweep"
#endif
#ifndef TS_SOURCE_CONTENT_DIR
#define TS_SOURCE_CONTENT_DIR ""
#endif

fs::path ProgramFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return exe.parent_path();
}

}  // namespace

std::vector<std::string> DataFiles::SearchFolders() {
  std::vector<std::string> folders;
  if (const char* env = std::getenv(kEnvironmentVariable); env && *env) folders.push_back(env);
  // The ".." is folded as text, without asking the disk: a program in /opt/game/bin gives
  // /opt/game/share/tombsweep by default.
  if (fs::path program = ProgramFolder(); !program.empty())
    folders.push_back((program / TS_DATA_FROM_BINDIR).lexically_normal().string());
  if (*TS_SOURCE_CONTENT_DIR) folders.push_back(TS_SOURCE_CONTENT_DIR);
  return folders;
}

std::string DataFiles::Find(const std::string& fileName) {
  std::error_code ec;
  for (const std::string& folder : SearchFolders()) {
    const fs::path candidate = fs::path(folder) / "data" / fileName;
    // With an error code passed in, a missing or unreadable folder counts as "not here" and the
    // search goes on instead of throwing.
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::string DataFiles::NotFoundMessage(const std::string& fileName) {
  std::string where;
  for (const std::string& folder : SearchFolders()) where += (where.empty() ? "" : ", ") + folder;
  return "data/" + fileName + ": cannot find the file (looked in " +
         (where.empty() ? std::string("no folder") : where) + "; " + kEnvironmentVariable +
         " names another folder holding data/)";
}

}  // namespace ts
