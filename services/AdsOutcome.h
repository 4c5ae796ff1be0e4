#pragma once
// What every rewarded-video listener of the game does with an outcome: logs it (the player sees
// nothing of it) and says whether the video was watched to the end.
#include "platform/ads/ShowResult.h"

namespace ts {

class AdsOutcome {
 public:
  // Logs "The ad finished correctly.", "The ad was skiped." or "The ad did not finish due to an
  // error." as a warning; true for a finished video.
  static bool Log(ShowResult result);
};

}  // namespace ts
