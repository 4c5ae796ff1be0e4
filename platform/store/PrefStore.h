#pragma once
// A persistent key-value store of 32-bit int and string values in one SQLite file.
//
// - Every Set/Delete is its own transaction and is on disk when the call returns (rollback
//   journal with full syncs), so a process killed at any moment leaves the old or the new value.
// - A key holds either an int or a string. Reading it as the other type returns the default;
//   writing it with the other type replaces value and type.
// - A file that exists but is not a usable store (not SQLite, damaged, a different layout, a
//   directory) is renamed to "<path>.broken-<UTC time>", kept, and the store starts empty. One
//   warning names both paths. A zero-byte file is taken as a new, empty store: it holds nothing,
//   and it is what a first run interrupted before its first write leaves behind.
// - A file another process holds locked past the busy wait (an exclusive transaction of its own,
//   or for a store opened for play any write transaction) is left untouched and Open fails; the
//   store then lives in memory with the values that could be read past the lock (none when even
//   reading waits), one warning says so, and HeldElsewhere() is true.
// - A file that cannot be opened for other reasons (no permission, I/O error) is left
//   untouched and Open fails.
// Failures after opening are logged as warnings; writes then return false and reads the default.
//
// The host's header (game code uses Prefs). Limits: int values are 32-bit; keys and strings
// are any bytes. A lock is waited for up to 2 s. Cost: a read is one prepared SQLite query
// (microseconds); a write outside a batch is a durable commit, a few milliseconds with the
// syncs: batch the writes of one save, never write every frame. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/PrefEntry.h"

namespace ts {

class PrefStore {
 public:
  PrefStore();
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (or creates) the store file at `path`, creating missing parent directories. Returns
  // false, with one warning logged, when no usable store could be opened; the object is then
  // closed. Any store already open is closed first.
  // `forPlay`: a game will keep it open and save into it now and then, so a file another
  // process holds in a write transaction of its own (every save would wait and fail) counts as
  // locked too; a short command that writes once leaves it false and finds out from its write.
  bool Open(const std::string& path, bool forPlay = false);
  // Opens a fresh store that lives in memory only; it always succeeds.
  bool OpenInMemory();
  void Close();
  bool IsOpen() const;
  // The file path of the open store; empty for an in-memory or closed store.
  const std::string& Path() const;
  // True when the open file could be opened for reading only (its permissions, a read-only
  // file system): it reads as usual, but every write fails.
  bool IsReadOnly() const;
  // True after an Open that found the file locked by another process: the store is an
  // in-memory copy of what could be read (see above). Cleared by the next Open or Close.
  bool HeldElsewhere() const;

  int GetInt(std::string_view key, int defaultValue) const;
  std::string GetString(std::string_view key, std::string_view defaultValue) const;
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  // The key's type and value; empty when the key is absent.
  std::optional<PrefEntry> Find(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Every key with its type and value, sorted by key (byte order).
  std::vector<PrefEntry> Entries() const;

  // A batch: the writes between BeginBatch and CommitBatch are one transaction. They reach the
  // file together when CommitBatch returns true (one durable commit instead of one per write),
  // and none of them does if the process dies before, the commit fails or RollbackBatch is
  // called. Reads inside a batch see its writes. Batches nest: an inner one joins the outer one,
  // whose commit or rollback decides for both. BeginBatch returns false (one warning) when the
  // transaction cannot be started, for example while another process holds the file past the
  // wait; the writes are then made one by one as without a batch.
  bool BeginBatch();
  bool CommitBatch();
  void RollbackBatch();

 private:
  void OpenCopyOfLocked(const std::string& path, const std::string& why);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ts
