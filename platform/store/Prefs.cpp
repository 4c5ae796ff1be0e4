/*
 * Forwards every preference call to one process-wide store, created on first use and kept usable:
 * whenever it is found closed, an in-memory store is opened in its place. Opening a data directory
 * swaps that for a file, and failure or closing swaps it back, so the calls need no order. Whether
 * a file is open is read from the store's path.
 */
#include "platform/store/Prefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace ts {

namespace {

PrefStore& Store() {
  static PrefStore store;
  // Covers the first call as well as a store left closed by a failed open.
  if (!store.IsOpen()) store.OpenInMemory();
  return store;
}

std::string HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  // HOME unset or empty falls through to here; the returned string copies pw_dir, which lives in
  // storage getpwuid may overwrite.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

bool Prefs::Open(const std::string& dataDir, bool forPlay) {
  PrefStore& store = Store();
  if (dataDir.empty()) {
    Log::Warning("Preference store: no data directory; progress will not be saved");
    store.OpenInMemory();
    return false;
  }
  std::string path = dataDir;
  // "/data" and "/data/" both become "/data/prefs.db". back() needs a non-empty string, which the
  // check above ensures.
  if (path.back() != '/') path += '/';
  path += kFileName;
  if (store.Open(path, forPlay)) return true;
  // A store held elsewhere already contains the values read past the lock; opening a fresh one
  // here would throw them away and clear the flag.
  if (!store.HeldElsewhere()) store.OpenInMemory();
  return false;
}

bool Prefs::HeldElsewhere() {
  return Store().HeldElsewhere();
}

bool Prefs::IsOpen() {
  // Store() never returns a closed store, so its IsOpen() would be true for memory too; only a
  // file store has a path.
  return !Store().Path().empty();
}

void Prefs::Close() {
  Store().OpenInMemory();
}

std::string Prefs::Path() {
  return Store().Path();
}

bool Prefs::IsReadOnly() {
  return Store().IsReadOnly();
}

std::string Prefs::DefaultDataDir() {
  // Relative values are ignored, as the XDG base directory rules ask: they would move the save
  // file with the working directory.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/tombsweep";
  std::string home = HomeDir();
  if (home.empty()) return {};
  // Avoids a double slash; a home of "/" becomes empty here and yields "/.local/share/tombsweep".
  if (home.back() == '/') home.pop_back();
  return home + "/.local/share/tombsweep";
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool Prefs::SetInt(std::string_view key, int value) {
  return Store().SetInt(key, value);
}
bool Prefs::SetString(std::string_view key, std::string_view value) {
  return Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
  return Store().HasKey(key);
}
std::optional<PrefEntry> Prefs::Find(std::string_view key) {
  return Store().Find(key);
}
bool Prefs::DeleteKey(std::string_view key) {
  return Store().DeleteKey(key);
}
bool Prefs::DeleteAll() {
  return Store().DeleteAll();
}
std::vector<PrefEntry> Prefs::Entries() {
  return Store().Entries();
}

bool Prefs::BeginBatch() {
  return Store().BeginBatch();
}
bool Prefs::CommitBatch() {
  return Store().CommitBatch();
}
void Prefs::RollbackBatch() {
  Store().RollbackBatch();
}

}  // namespace ts
