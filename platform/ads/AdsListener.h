#pragma once
// What the rewarded-video service tells its listeners. A listener must remove itself from the
// service before it is destroyed (components do it in OnDestroy).
#include <string>

#include "platform/ads/ShowResult.h"

namespace ts {

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  // A video of the placement can be shown now.
  virtual void OnAdsReady(const std::string& placementId) = 0;
  // The service ran into a problem (no video, not initialised, …).
  virtual void OnAdsError(const std::string& message) = 0;
  virtual void OnAdsStart(const std::string& placementId) = 0;
  virtual void OnAdsFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace ts
