#pragma once
// An advisory lock on a data directory, so that two copies of the game never save over each
// other's progress: the holder keeps an exclusive flock on <dir>/tombsweep.lock, which holds its
// process id. The kernel drops the lock when the holder exits, also on a crash, so a lock file
// left behind never blocks a later run.
//
// The preference store itself needs no such lock for consistency (SQLite locks the file for each
// transaction); this one stops a second game from playing on the same progress.
// The host's header. Cost: one file open and flock at start-up.
#include <string>

namespace ts {

class DataDirLock {
 public:
  static constexpr const char* kFileName = "tombsweep.lock";

  enum class Result {
    Held,           // this object holds the lock now
    HeldElsewhere,  // another process (or another DataDirLock) holds it
    Failed,         // the directory or the lock file cannot be made or opened
  };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Creates `dir` as needed and takes the lock, waiting a moment for a brief holder (a probe by
  // HolderOf) to let go. On HeldElsewhere and Failed `why` says what stands in the way.
  Result Acquire(const std::string& dir, std::string& why);
  void Release();
  bool IsHeld() const { return fd_ >= 0; }

  // The process id written by the holder of the lock on `dir`: 0 when nobody holds it (or the
  // directory has no lock file), -1 when it is held but the id cannot be read. Creates nothing.
  static long HolderOf(const std::string& dir);

 private:
  int fd_ = -1;
};

}  // namespace ts
