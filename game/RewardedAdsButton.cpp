/*
 * Ties a UI button to the ads service and turns a completed video into a level restart. Start
 * hooks up the press and registers this component as a listener, a press asks for the video, and
 * the result comes back later through OnAdsFinish.
 */
#include "game/RewardedAdsButton.h"

#include "game/GameManager.h"
#include "platform/ads/AdsService.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiButton.h"
#include "services/AdsOutcome.h"

namespace ts {

void RewardedAdsButton::Start() {
  myButton = GetComponent<UiButton>();
  if (UiButton* b = myButton.get()) b->AddListener([this] { ShowRewardedVideo(); });
  // Registered before Initialize, so a callback raised while the service starts up is not missed.
  AdsService::Get().AddListener(this);
  AdsService::Get().Initialize(gameId, testMode);
}

void RewardedAdsButton::OnDestroy() {
  // The service must never call back into a destroyed listener.
  AdsService::Get().RemoveListener(this);
}

void RewardedAdsButton::ShowRewardedVideo() {
  AdsService::Get().Show(myPlacementId);
}

void RewardedAdsButton::OnAdsReady(const std::string&) {}
void RewardedAdsButton::OnAdsError(const std::string&) {}
void RewardedAdsButton::OnAdsStart(const std::string&) {}

void RewardedAdsButton::OnAdsFinish(const std::string&, ShowResult result) {
  if (!AdsOutcome::Log(result)) return;
  // OnDestroy removes the listener again later, so RemoveListener has to accept one that is
  // already gone.
  AdsService::Get().RemoveListener(this);  // one finished video, one restart
  GameManager::get()->RestartLevel();
}

void RewardedAdsButton::Reflect(Fields& f) {
  f("gameId", gameId);
  f("myButton", myButton);
  f("testMode", testMode);
  f("myPlacementId", myPlacementId);
  f.method("ShowRewardedVideo", &RewardedAdsButton::ShowRewardedVideo);
}

}  // namespace ts
