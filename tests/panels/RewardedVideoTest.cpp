// Rewarded videos from the game-over panel: a video watched to the end restarts the level once
// and takes no gold; a skipped or failed one leaves the panel as it was; no video ever starts
// unasked.
#include "game/AdsManager.h"
#include "game/EScene.h"
#include "game/PrefKeys.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/panels/PanelFixture.h"

namespace ts::test {
namespace {

// Checks what a rewarded video does to the lost level, using a local ads service that the fixture
// owns. SetUp hands that service to both AdsService and the Engine, and a test then picks how the
// video ends through SetMode. Two tests lose a level, press the watch button and let time run,
// then compare the service's counts with the scene loads and the open panel. The third leaves the
// panel out and lets an AdsManager component start the video itself.
class RewardedVideoTest : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    ads_.blockingTag = "PropagationStopperUIElement";
    AdsService::Install(&ads_);
    Engine::AddService(&ads_);
  }
  void TearDown() override {
    // The service is a member of this fixture, so both pointers to it are withdrawn before the
    // base class takes the rest down.
    Engine::RemoveService(&ads_);
    AdsService::Install(nullptr);
    PanelFixture::TearDown();
  }
  // A lost level with the game-over panel grown in.
  void Lose(int gold) {
    LoadLevel(EScene::Maze, 3);
    gm()->m_gold = gold;
    // The gold goes into the running game and into the saved value, because the check after the
    // restart reads the saved one.
    Prefs::SetInt(PrefKeys::GOLD, gold);
    canvas()->ShowGameOver();
    RunFor(2.1);
  }
  LocalAdsService ads_;
};

TEST_F(RewardedVideoTest, OnlyAVideoWatchedToTheEndRestartsTheLevelOnceWithTheGoldKept) {
  struct Case {
    LocalAdsService::Mode mode;
    bool restarts;
    const char* warning;
  };
  for (const Case c : {Case{LocalAdsService::Mode::Finish, true, "The ad finished correctly."},
                       Case{LocalAdsService::Mode::Skip, false, "The ad was skiped."},
                       Case{LocalAdsService::Mode::Fail, false,
                            "The ad did not finish due to an error."}}) {
    SCOPED_TRACE(c.warning);
    // One service serves all three cases, so its counts must start again or the check for no video
    // shown would fail from the second case on.
    ads_.Reset();
    ads_.SetMode(c.mode);
    Lose(90);
    EXPECT_EQ(ads_.Stats().shown, 0) << "no video starts unasked";
    EXPECT_TRUE(ads_.IsReady(LocalAdsService::kPlacement));
    Log::Capture log;
    // Counted after Lose, which loads the level itself, so that only a load caused by the video
    // makes a difference.
    const int loads = SceneManager::LoadCount();
    ASSERT_TRUE(Press("GameOverMenu/WatchVideo"));
    RunFor(LocalAdsService::kVideoSeconds + 0.5);
    EXPECT_TRUE(log.Contains(c.warning, LogLevel::Warning));
    EXPECT_FALSE(ads_.IsShowing());
    if (c.restarts) {
      EXPECT_TRUE(LoadsScene(static_cast<int>(EScene::Maze)));
      EXPECT_EQ(SceneManager::LoadCount(), loads + 1) << "one restart";
      EXPECT_EQ(Prefs::GetInt(PrefKeys::GOLD, -1), 90);
      EXPECT_EQ(ads_.Stats().finished, 1);
    } else {
      EXPECT_EQ(SceneManager::LoadCount(), loads);
      EXPECT_TRUE(Open("GameOverMenu"));
      EXPECT_TRUE(Press("GameOverMenu/WatchVideo")) << "the panel is as it was";
    }
    // In the skip and fail cases the press above has started a second video, which must run out
    // before the next case resets the service.
    RunFor(LocalAdsService::kVideoSeconds + 0.5);
  }
}

TEST_F(RewardedVideoTest, ThePlayerCanSkipOnlyOnceTheSkipControlShows) {
  ads_.SetMode(LocalAdsService::Mode::Player);
  Lose(0);
  ASSERT_TRUE(Press("GameOverMenu/WatchVideo"));
  EXPECT_TRUE(ads_.IsShowing());
  EXPECT_FALSE(Press("AdVideo/Skip")) << "no skip in the first two seconds";
  // The result of the press is left unread, since what matters is that no scene load follows from
  // it.
  Press("GameOverMenu/Menu");
  EXPECT_FALSE(SceneManager::IsLoading()) << "the video covers the panel";
  RunFor(LocalAdsService::kSkipAfter);
  ASSERT_TRUE(Press("AdVideo/Skip"));
  EXPECT_FALSE(ads_.IsShowing());
  EXPECT_EQ(ads_.Stats().skipped, 1);
  EXPECT_TRUE(Open("GameOverMenu"));
}

TEST_F(RewardedVideoTest, AVideoManagerShowsWhatBecomesReadyAndAGoneListenerIsNeverCalled) {
  ads_.SetMode(LocalAdsService::Mode::Finish);
  LoadLevel(EScene::Maze, 3);
  GameObject* holder = SceneManager::Active()->CreateObject("Ads");
  holder->AddComponent<AdsManager>();
  Frames(1);
  RunFor(LocalAdsService::kReadyDelay + 0.1);
  EXPECT_TRUE(ads_.IsShowing()) << "the manager shows a video as soon as one is ready";
  // The manager goes while its video is still running. The service plays on and counts the video
  // as finished, but no restart may follow.
  GameObject::DestroyImmediate(holder);
  RunFor(LocalAdsService::kVideoSeconds);
  EXPECT_EQ(ads_.Stats().finished, 1);
  EXPECT_FALSE(SceneManager::IsLoading()) << "its listener left with it";
}

}  // namespace
}  // namespace ts::test
