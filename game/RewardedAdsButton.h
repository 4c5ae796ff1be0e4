#pragma once
// A button that shows a rewarded video when pressed; a video watched to the end restarts the
// level without cost (the button then stops listening, so the restart happens once). A skipped
// or failed video leaves everything as it was.
#include <string>

#include "platform/ads/AdsListener.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ts {

class UiButton;

class RewardedAdsButton : public Component, public AdsListener {
  TS_COMPONENT(RewardedAdsButton)

 public:
  std::string myPlacementId = "rewardedVideo";

  void ShowRewardedVideo();

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsError(const std::string& message) override;
  void OnAdsStart(const std::string& placementId) override;
  void OnAdsFinish(const std::string& placementId, ShowResult result) override;

  void Start() override;
  void OnDestroy() override;
  void Reflect(Fields& f) override;

  // The identifier the button initialises the service with (a setting of the scene).
  void SetGameId(std::string id) { gameId = std::move(id); }

 private:
  std::string gameId = "3841627";  // the same identifier as AdsManager::DEFAULT_GAME_ID
  Ref<UiButton> myButton;
  bool testMode = false;
};

}  // namespace ts
