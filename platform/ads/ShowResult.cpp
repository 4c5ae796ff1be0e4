/*
 * Maps the outcome of a rewarded video to a lowercase word, falling back to "failed".
 */
#include "platform/ads/ShowResult.h"

namespace ts {

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed: return "failed";
    case ShowResult::Skipped: return "skipped";
    case ShowResult::Finished: return "finished";
  }
  return "failed";
}

}  // namespace ts
