/*
 * Plays simulated rewarded videos as a small state machine driven by real time. After Initialize,
 * Tick waits for readyAt_ and reports the placement ready; Show uses up that readiness, builds the
 * widgets and tells the listeners. While a video shows, Tick animates it and ends it by time or by
 * mode, and the skip button can end it as well. Each ending sets a new readyAt_, so the cycle
 * starts again. Flags and counts change before the listeners are called, so a callback sees the
 * new state.
 */
#include "platform/ads/LocalAdsService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/ads/AdsListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiText.h"

namespace ts {

namespace {

// Drawn over everything else, the game's panels included.
constexpr int kVideoSortingOrder = 1000;
// Tied to the motion in AnimateVideo: 5 stripes spaced 180 apart fill its wrap length of 900,
// which keeps the gaps even.
constexpr int kStripes = 5;

GameObject* Child(Scene& s, GameObject* parent, const char* name) {
  return s.CreateObject(name, &parent->transform());
}

UiText* Caption(GameObject* g, const char* font, float size, Color color, const char* text) {
  auto* t = g->AddComponent<UiText>();
  t->font = font;
  t->fontSize = size;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  t->SetText(text);
  return t;
}

}  // namespace

// Matches the lower-case names exactly; other text gives nullopt, which leaves the fallback to the
// caller.
std::optional<LocalAdsService::Mode> LocalAdsService::ParseMode(std::string_view name) {
  if (name == "player") return Mode::Player;
  if (name == "finish") return Mode::Finish;
  if (name == "skip") return Mode::Skip;
  if (name == "fail") return Mode::Fail;
  if (name == "never") return Mode::Never;
  return std::nullopt;
}

LocalAdsService::~LocalAdsService() = default;

void LocalAdsService::Initialize(const std::string& gameId, bool testMode) {
  (void)testMode;  // the local service has only test videos
  // Checked before initialized_, so a bad identifier reports an error even after a good
  // initialisation, which stays in force.
  if (gameId.size() != 7 || !std::all_of(gameId.begin(), gameId.end(),
                                         [](char c) { return c >= '0' && c <= '9'; })) {
    Log::Warning("rewarded videos: the game identifier must be seven digits; no videos");
    Notify([](AdsListener* l) { l->OnAdsError("invalid game identifier"); });
    return;
  }
  if (initialized_) return;  // a second initialisation changes nothing
  initialized_ = true;
  readyAt_ = Time::RealtimeSinceStartup() + kReadyDelay;
}

void LocalAdsService::AddListener(AdsListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void LocalAdsService::RemoveListener(AdsListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <class F>
void LocalAdsService::Notify(F f) {
  // Loops over a copy, because a callback that adds or removes listeners would invalidate
  // iterators into listeners_. A listener added by a callback is first called in the next
  // notification.
  const std::vector<AdsListener*> now = listeners_;
  for (AdsListener* l : now)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(l);
}

bool LocalAdsService::IsReady(const std::string& placementId) const {
  // Does not look at the mode: in Fail mode this can be true and Show still fails.
  return ready_ && !showing_ && placementId == kPlacement;
}

// Every listener gets the error before the first one gets the Failed result. ready_ and readyAt_
// stay as they are, so a refused show does not use up a ready video.
void LocalAdsService::Fail(const std::string& placementId, const std::string& why) {
  ++counts_.failed;
  Notify([&](AdsListener* l) { l->OnAdsError(why); });
  Notify([&](AdsListener* l) { l->OnAdsFinish(placementId, ShowResult::Failed); });
}

void LocalAdsService::Show(const std::string& placementId) {
  if (showing_) return;  // one video at a time
  if (!initialized_) return Fail(placementId, "the service is not initialised");
  if (placementId != kPlacement) return Fail(placementId, "unknown placement " + placementId);
  // Tested before ready_, so Fail mode gives this message without waiting for a video to become
  // ready.
  if (mode_ == Mode::Fail) return Fail(placementId, "the video could not be played");
  if (!ready_) return Fail(placementId, "no video is ready");
  ready_ = false;
  showing_ = true;
  skipShown_ = false;
  shownAt_ = Time::RealtimeSinceStartup();
  showingPlacement_ = placementId;
  ++counts_.shown;
  // Built before OnAdsStart goes out, so listeners are called with the widgets already in place.
  BuildVideo();
  Notify([&](AdsListener* l) { l->OnAdsStart(placementId); });
}

void LocalAdsService::Skip() {
  if (showing_ && skipShown_) End(ShowResult::Skipped);
}

// Sends no callback, even if it takes a video off the screen. The mode, title and blockingTag are
// kept.
void LocalAdsService::Reset() {
  if (GameObject* v = video_.get()) GameObject::Destroy(v);
  video_ = {};
  initialized_ = ready_ = showing_ = skipShown_ = false;
  counts_ = {};
}

void LocalAdsService::End(ShowResult result) {
  showing_ = false;
  if (GameObject* v = video_.get()) {
    // Switched off first, so the video disappears at once, whenever Destroy takes effect.
    v->SetActive(false);
    GameObject::Destroy(v);
  }
  video_ = {};
  if (result == ShowResult::Finished) ++counts_.finished;
  if (result == ShowResult::Skipped) ++counts_.skipped;
  // The delay counts from the end of the video. ready_ is still false during the callbacks below,
  // so a Show called from OnAdsFinish fails.
  readyAt_ = Time::RealtimeSinceStartup() + kReadyDelay;
  const std::string placement = showingPlacement_;
  Notify([&](AdsListener* l) { l->OnAdsFinish(placement, result); });
}

void LocalAdsService::BeginFrame() {
  Tick(Time::RealtimeSinceStartup());
}

void LocalAdsService::Tick(double now) {
  if (showing_) {
    const double elapsed = now - shownAt_;
    if (!video_) {
      // The scene that showed the video was unloaded under it: the video broke off.
      showing_ = false;
      ++counts_.failed;
      readyAt_ = now + kReadyDelay;
      const std::string placement = showingPlacement_;
      Notify([&](AdsListener* l) { l->OnAdsFinish(placement, ShowResult::Failed); });
      return;
    }
    // Tested before the skip step: if a long frame takes elapsed from 1.9 to 5.2, the video counts
    // as finished, even in Skip mode.
    if (elapsed >= kVideoSeconds) return End(ShowResult::Finished);
    if (!skipShown_ && elapsed >= kSkipAfter) {
      skipShown_ = true;
      if (GameObject* s = skip_.get()) s->SetActive(true);
      if (mode_ == Mode::Skip) return End(ShowResult::Skipped);
    }
    AnimateVideo(elapsed);
    return;
  }
  // readyAt_ is set in Never mode too, so after a change to another mode the placement can be
  // reported on the next Tick.
  if (initialized_ && !ready_ && mode_ != Mode::Never && now >= readyAt_) {
    ready_ = true;
    ++counts_.ready;
    Notify([](AdsListener* l) { l->OnAdsReady(kPlacement); });
  }
}

void LocalAdsService::BuildVideo() {
  Scene* s = SceneManager::Active();
  // Without an active scene video_ stays empty, and the next Tick reports the show as failed.
  if (!s) return;
  GameObject* root = s->CreateObject("AdVideoCanvas");
  root->AddComponent<Canvas>()->sortingOrder = kVideoSortingOrder;
  GameObject* video = Child(*s, root, "AdVideo");
  if (!blockingTag.empty()) video->SetTag(blockingTag);
  video->AddComponent<RectTransform>()->Stretch();
  video->AddComponent<UiImage>()->color = {0.02f, 0.02f, 0.03f, 0.96f};  // takes every press

  GameObject* card = Child(*s, video, "Card");
  card->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 30}, {720, 405});
  card->AddComponent<UiImage>()->color = {0.12f, 0.2f, 0.32f, 1};
  // The stripes are 600 high and travel beyond the card's 720 by 405 area; the mask cuts them off
  // at its edges.
  card->AddComponent<UiMask>();
  for (int i = 0; i < kStripes; ++i) {
    GameObject* stripe = Child(*s, card, "Stripe");
    stripe->AddComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {90, 600});
    auto* image = stripe->AddComponent<UiImage>();
    image->color = {0.3f, 0.55f, 0.8f, 0.35f};
    image->raycastTarget = false;
  }
  Caption(Child(*s, card, "Title"), "display", 96, {1, 0.95f, 0.8f, 1}, title.c_str())
      ->gameObject()
      ->AddComponent<RectTransform>()
      ->Place({0.5f, 0.5f}, {0, 40}, {700, 120});
  GameObject* count = Child(*s, video, "Countdown");
  count->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 90}, {600, 60});
  countdown_ = Caption(count, "bold", 44, {0.9f, 0.9f, 0.9f, 1}, "");

  GameObject* skip = Child(*s, video, "Skip");
  skip->AddComponent<RectTransform>()->Place({1, 0}, {1, 0}, {-40, 40}, {220, 80});
  if (!blockingTag.empty()) skip->SetTag(blockingTag);
  skip->AddComponent<UiImage>()->color = {0.85f, 0.85f, 0.85f, 1};
  // The button keeps a plain pointer to this service, which therefore has to outlive the widgets.
  skip->AddComponent<UiButton>()->AddListener([this] { Skip(); });
  GameObject* skipLabel = Child(*s, skip, "Label");
  skipLabel->AddComponent<RectTransform>()->Stretch();
  Caption(skipLabel, "bold", 40, {0.08f, 0.08f, 0.1f, 1}, "SKIP");
  // The object exists from the start, so Tick only has to switch it on after kSkipAfter seconds.
  skip->SetActive(false);

  video_ = root;
  card_ = card;
  skip_ = skip;
  // Sets the first frame now; otherwise the stripes would start on top of each other and the
  // countdown would be blank.
  AnimateVideo(0);
}

// Works everything out from the elapsed time and adds nothing up between calls, so the frame rate
// does not change the speed.
void LocalAdsService::AnimateVideo(double elapsed) {
  const float t = static_cast<float>(elapsed);
  if (GameObject* card = card_.get()) {
    if (auto* image = card->GetComponent<UiImage>()) {
      // Moves the sine from [-1, 1] to [0, 1]: red then swings between 0.1 and 0.35 while blue
      // runs the other way, from 0.32 to 0.2.
      const float h = 0.5f + 0.5f * std::sin(t * 1.7f);
      image->color = {0.1f + 0.25f * h, 0.16f, 0.32f - 0.12f * h, 1};
    }
    for (int i = 0; i < card->transform().ChildCount(); ++i) {
      GameObject* c = card->GetChild(i);
      // The title is a child of the card as well and must keep its place.
      if (c->Name() != "Stripe") continue;
      // x runs from -90 up to just under 810 and then wraps. At 5 s, the stripe with i = 1 is at
      // fmod(800 + 180, 900) - 90 = -10.
      const float x = std::fmod(t * 160.0f + static_cast<float>(i) * 180.0f, 900.0f) - 90.0f;
      c->GetComponent<RectTransform>()->anchoredPosition = {x, 0};
    }
  }
  if (UiText* c = countdown_.get()) {
    // Rounded up, so the count starts at 5 and does not show 0 while time is left: at 2.1 s,
    // ceil(2.9) gives 3.
    const int left = std::max(0, static_cast<int>(std::ceil(kVideoSeconds - elapsed)));
    char text[48];
    std::snprintf(text, sizeof text, "Reward in %d", left);
    c->SetText(text);
  }
}

}  // namespace ts
