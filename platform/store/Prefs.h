#pragma once
// The game's preference store: int and string values by key, each read with a default.
//
// Prefs::Open(dataDir) opens the file <dataDir>/prefs.db (see PrefStore for durability, damaged
// files and types). Until a file store is opened, and after Close or a failed Open, every call
// goes to a store that lives in memory only, so tests and tools work without touching the disk.
// Reading a key as the other type (GetInt of a string key, GetString of an int key) returns the
// default; writing a key with the other type replaces it.
//
// Cost: see PrefStore (reads are cheap, each write outside a PrefsBatch syncs the file to disk).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefEntry.h"

namespace ts {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // Opens <dataDir>/prefs.db, creating dataDir as needed. Returns false (one warning logged) when
  // no file store could be opened; the game then runs on an empty in-memory store, or, when
  // another process holds the file locked, on an in-memory copy of what could be read.
  // `forPlay`: see PrefStore::Open (the game passes true).
  static bool Open(const std::string& dataDir, bool forPlay = false);
  // True when the last Open found the file locked by another process (see PrefStore).
  static bool HeldElsewhere();
  // True while a file store is open (not the in-memory stand-in).
  static bool IsOpen();
  // Closes the file store; later calls use a fresh, empty in-memory store.
  static void Close();
  // The open store's file; empty while the in-memory store is in use.
  static std::string Path();
  // True when the open file takes no writes (opened for reading only; see PrefStore).
  static bool IsReadOnly();

  // $XDG_DATA_HOME/tombsweep when XDG_DATA_HOME is an absolute path, else
  // $HOME/.local/share/tombsweep (HOME from the environment, or the user database when unset).
  // Empty when no home directory can be found.
  static std::string DefaultDataDir();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // Writes return false (with a warning logged) when the value could not be stored.
  static bool SetInt(std::string_view key, int value);
  static bool SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static std::optional<PrefEntry> Find(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  // Every key with its type and value, sorted by key.
  static std::vector<PrefEntry> Entries();

  // Batches of writes made as one transaction (see PrefStore); PrefsBatch wraps them.
  static bool BeginBatch();
  static bool CommitBatch();
  static void RollbackBatch();
};

}  // namespace ts
