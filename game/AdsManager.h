#pragma once
// Shows a rewarded video as soon as the video service has one ready, and restarts the level
// without cost when it was watched to the end. Because it shows videos unasked, where it is
// placed decides when videos appear; the game's scenes hold none (the game-over panel's
// RewardedAdsButton shows a video only when pressed), so a level never shows a video nobody
// asked for and one finished video restarts the level once.
#include <string>

#include "platform/ads/AdsListener.h"
#include "platform/core/Component.h"

namespace ts {

class AdsManager : public Component, public AdsListener {
  TS_COMPONENT(AdsManager)

 public:
  static constexpr const char* DEFAULT_GAME_ID = "3841627";
  static Ref<AdsManager> instance;

  std::string gameId = DEFAULT_GAME_ID;  // the app's seven-digit identifier at the service
  std::string myPlacementId = "rewardedVideo";
  bool testMode = true;

  // The registered instance; when none is alive, a bare default one.
  static AdsManager* get();

  void Init();

  void OnAdsReady(const std::string& placementId) override;
  void OnAdsError(const std::string& message) override;
  void OnAdsStart(const std::string& placementId) override;
  void OnAdsFinish(const std::string& placementId, ShowResult result) override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(Fields& f) override;

 private:
  static AdsManager* bare_;  // never freed
};

}  // namespace ts
