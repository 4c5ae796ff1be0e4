/*
 * Ties the game to the ad service. On start it subscribes to ad events and initializes the service
 * with the reflected id and test flag; from then on it is driven by callbacks: a ready event for
 * its own placement shows the ad, and a finished ad restarts the level. Skipped and failed ads are
 * only logged.
 */
#include "services/AdsManager.h"

#include "game/GameManager.h"
#include "game/Singleton.h"
#include "platform/ads/AdsService.h"
#include "platform/core/Log.h"

namespace ts {

Ref<AdsManager> AdsManager::instance;
AdsManager* AdsManager::bare_ = nullptr;

AdsManager* AdsManager::get() {
  return Singleton::LiveOrBare(instance, bare_);
}

void AdsManager::Awake() {
  Singleton::Register(instance, this);
}

void AdsManager::Start() {
  // Subscribed before Initialize, so an event raised during initialization already finds this
  // listener.
  AdsService::Get().AddListener(this);
  AdsService::Get().Initialize(gameId, testMode);
}

void AdsManager::OnDestroy() {
  // The service must never call back into a destroyed listener.
  AdsService::Get().RemoveListener(this);
}

void AdsManager::Init() {
  AdsService::Get().Initialize(gameId, testMode);
}

void AdsManager::OnAdsReady(const std::string& placementId) {
  // The ready event carries a placement id, and events for other placements are ignored.
  if (placementId == myPlacementId) AdsService::Get().Show(myPlacementId);
}

void AdsManager::OnAdsError(const std::string&) {}
void AdsManager::OnAdsStart(const std::string&) {}

void AdsManager::OnAdsFinish(const std::string&, ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      Log::Warning("The ad did not finish due to an error.");
      break;
    case ShowResult::Skipped:
      Log::Warning("The ad was skiped.");
      break;
    case ShowResult::Finished:
      Log::Warning("The ad finished correctly.");
      GameManager::get()->RestartLevel();
      break;
  }
}

void AdsManager::Reflect(Fields& f) {
  f("gameId", gameId);
  f("myPlacementId", myPlacementId);
  f("testMode", testMode);
  f.method("Init", &AdsManager::Init);
}

}  // namespace ts
