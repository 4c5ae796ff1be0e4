/*
 * Ties a store transaction to a scope, rolling it back unless a commit was tried.
 */
#include "platform/store/PrefsBatch.h"

#include "platform/store/Prefs.h"

namespace ts {

PrefsBatch::PrefsBatch() : open_(Prefs::BeginBatch()) {}

PrefsBatch::~PrefsBatch() {
  if (open_ && !done_) Prefs::RollbackBatch();
}

bool PrefsBatch::Commit() {
  done_ = true;
  return !open_ || Prefs::CommitBatch();
}

}  // namespace ts
