/*
 * Maps an ad's result to one log line and a bool that is true only for a finished ad.
 */
#include "services/AdsOutcome.h"

#include "platform/core/Log.h"

namespace ts {

bool AdsOutcome::Log(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      // Before ::, name lookup ignores functions, so Log here is the logger and not this method.
      Log::Warning("The ad did not finish due to an error.");
      return false;
    case ShowResult::Skipped:
      Log::Warning("The ad was skiped.");
      return false;
    case ShowResult::Finished:
      Log::Warning("The ad finished correctly.");
      return true;
  }
  return false;
}

}  // namespace ts
