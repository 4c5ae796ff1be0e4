#pragma once
// The rewarded-video service that ships with the game: no network, the same interface and
// callbacks as a real one. After Initialize, each known placement is reported ready
// kReadyDelay seconds later (real time). Show plays a full-screen "video" drawn with the UI
// widgets on a canvas of its own (object "AdVideo"): an animated card with a countdown of
// kVideoSeconds and, after kSkipAfter seconds, a skip control ("AdVideo/Skip"). Run to the end it
// reports finished; skipped when the player skips; failed when there is no video to show.
// After a video the placement is ready again after the same delay.
//
// The outcome can be fixed for tests and bots (Mode): Finish plays every video to its end,
// Skip skips as soon as the skip control appears, Fail makes every show fail, Never never
// reports a placement ready. Player (the default) leaves the choice to the person watching.
//
// Timing uses real time (a video is not slowed by the game's time scale). Callbacks run on the
// main thread: readiness and the end of a video at the start of a frame, a skip from the skip
// control's click.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/ads/ShowResult.h"
#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"

namespace ts {

class GameObject;
class UiText;

class LocalAdsService : public AdsService, public EngineService {
 public:
  enum class Mode { Player, Finish, Skip, Fail, Never };

  static constexpr float kReadyDelay = 1.0f;    ///< seconds after Initialize (and each video)
  static constexpr float kVideoSeconds = 5.0f;  ///< seconds of real time a video runs
  static constexpr float kSkipAfter = 2.0f;     ///< seconds until the skip control shows
  static constexpr const char* kPlacement = "rewardedVideo";

  // "player", "finish", "skip", "fail" or "never".
  static std::optional<Mode> ParseMode(std::string_view name);

  // The caption of the card, and the tag given to the video's widgets so presses on it stay
  // off the play field (the game's tag for controls that swallow a press).
  std::string title = "REWARD VIDEO";
  std::string blockingTag;

  void SetMode(Mode mode) { mode_ = mode; }
  Mode GetMode() const { return mode_; }

  void Initialize(const std::string& gameId, bool testMode) override;
  void AddListener(AdsListener* listener) override;
  void RemoveListener(AdsListener* listener) override;
  void Show(const std::string& placementId) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(const std::string& placementId) const override;
  bool IsShowing() const override { return showing_; }
  Counts Stats() const override { return counts_; }

  // The skip control's action (does nothing before it is shown or when no video plays).
  void Skip();
  // Back to the state before Initialize; listeners stay.
  void Reset();

  void BeginFrame() override;
  ~LocalAdsService() override;

 private:
  void Tick(double now);
  void End(ShowResult result);
  void BuildVideo();
  void AnimateVideo(double elapsed);
  void Fail(const std::string& placementId, const std::string& why);

  // Calls `f(listener)` for every listener registered now and still registered when its turn
  // comes (a listener may remove itself or another one in its callback).
  template <class F>
  void Notify(F f);

  Mode mode_ = Mode::Player;
  bool initialized_ = false;
  bool ready_ = false;
  double readyAt_ = 0;
  bool showing_ = false;
  bool skipShown_ = false;
  double shownAt_ = 0;
  std::string showingPlacement_;
  std::vector<AdsListener*> listeners_;
  Counts counts_;
  Ref<GameObject> video_;
  Ref<GameObject> card_;
  Ref<GameObject> skip_;
  Ref<UiText> countdown_;
};

}  // namespace ts
