#pragma once
// The preference writes made while a PrefsBatch lives form one transaction: Commit() puts them
// on disk together; a batch left without Commit() (an early return, a failed write) drops them
// all, so the store keeps what it held before. See PrefStore for nesting and failures.
namespace ts {

class PrefsBatch {
 public:
  PrefsBatch();
  ~PrefsBatch();
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

  // True when the writes are in the store (also when they were made one by one because no
  // transaction could be started).
  bool Commit();

 private:
  bool open_ = false;
  bool done_ = false;
};

}  // namespace ts
