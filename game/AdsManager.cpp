/*
 * Plays a rewarded video as soon as the service reports the right placement ready, and turns a
 * finished one into a level restart through GameManager. Start registers the listener that drives
 * all of this, and OnDestroy removes it.
 */
#include "game/AdsManager.h"

#include "base/Singleton.h"
#include "game/GameManager.h"
#include "platform/ads/AdsService.h"
#include "services/AdsOutcome.h"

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
  // Registered before Initialize, so a report sent during that call already finds its listener.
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
  // Reports for other placements are ignored.
  if (placementId == myPlacementId) AdsService::Get().Show(myPlacementId);
}

void AdsManager::OnAdsError(const std::string&) {}
void AdsManager::OnAdsStart(const std::string&) {}

void AdsManager::OnAdsFinish(const std::string&, ShowResult result) {
  // The return value of Log decides whether the level restarts; on false it goes on untouched.
  if (!AdsOutcome::Log(result)) return;
  GameManager::get()->RestartLevel();
}

void AdsManager::Reflect(Fields& f) {
  f("gameId", gameId);
  f("myPlacementId", myPlacementId);
  f("testMode", testMode);
  f.method("Init", &AdsManager::Init);
}

}  // namespace ts
