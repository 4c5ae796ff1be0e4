#include "app/GameRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/FrameTimes.h"
#include "app/OutputPath.h"
#include "app/ProcessFigures.h"
#include "app/Report.h"
#include "app/bot/AutoPlayer.h"
#include "app/bot/CampaignBot.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/PrefKeys.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/sdl/SdlMixerAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiHit.h"
#include "ui/GameSettings.h"

namespace ts {

namespace {

constexpr double kMaxDt = 1.0;
constexpr int kMinWindowSide = 16;
constexpr int kMaxWindowSide = 8192;

std::atomic<bool> interrupted{false};

void OnSignal(int) {
  interrupted = true;
}

// Ctrl-C or a termination request ends a run cleanly, so its report is still written.
class SignalGuard {
 public:
  SignalGuard() {
    interrupted = false;
    previousInt_ = std::signal(SIGINT, OnSignal);
    previousTerm_ = std::signal(SIGTERM, OnSignal);
  }
  ~SignalGuard() {
    std::signal(SIGINT, previousInt_);
    std::signal(SIGTERM, previousTerm_);
  }
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

 private:
  void (*previousInt_)(int);
  void (*previousTerm_)(int);
};

// A panel (an object directly under a canvas, "GameWonMenu") is ready for the timeline when it
// is shown, has stopped growing in, and every button on it can be pressed.
bool PanelReady(const std::string& name) {
  for (Canvas* canvas : Canvas::Live()) {
    GameObject* panel = canvas->Find(name);
    if (!panel || !panel->ActiveInHierarchy() || Tweens::IsTweening(panel)) continue;
    bool pressable = true;
    for (const UiButton* b : panel->GetComponentsInChildren<UiButton>())
      pressable = pressable && b->interactable;
    if (pressable) return true;
  }
  return false;
}

// Scripted presses are authored at the reference resolution; world points are projected through
// the main camera as it stands when the press is due.
void WireTimeline(InputTimeline& timeline) {
  timeline.toScreen = [](Vec2 p) {
    return Vec2{p.x * static_cast<float>(Screen::Width()) / Screen::kReferenceWidth,
                p.y * static_cast<float>(Screen::Height()) / Screen::kReferenceHeight};
  };
  timeline.worldToScreen = [](Vec3 world) -> std::optional<Vec2> {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const Vec3 s = camera->WorldToScreenPoint(world);
    if (!(s.z > 0) || s.x < 0 || s.y < 0 || s.x >= static_cast<float>(Screen::Width()) ||
        s.y >= static_cast<float>(Screen::Height()))
      return std::nullopt;
    return Vec2{s.x, s.y};
  };
  timeline.uiPoint = [](const std::string& path, std::string& why) {
    return UiHit::PressPoint(path, why);
  };
  timeline.shot = [](const std::string& file) { Screenshot::Request(file); };
  timeline.panelReady = [](const std::string& name) { return PanelReady(name); };
}

// True when `path` exists and was written at or after `since`.
bool WrittenSince(const std::string& path, std::filesystem::file_time_type since) {
  std::error_code ec;
  const auto written = std::filesystem::last_write_time(path, ec);
  return !ec && written >= since;
}

}  // namespace

std::string CheckGameOptions(const GameOptions& o) {
  if (o.frames && *o.frames < 0)
    return "--frames must be 0 or more (got " + std::to_string(*o.frames) + ")";
  if (!std::isfinite(o.dt) || o.dt <= 0 || o.dt > kMaxDt)
    return "--dt must be a number of seconds above 0 and at most 1 (got " + std::to_string(o.dt) +
           ")";
  if (o.level && (*o.level < 1 || *o.level > GameManager::FINAL_LEVEL))
    return "--level must be from 1 to " + std::to_string(GameManager::FINAL_LEVEL) + " (got " +
           std::to_string(*o.level) + ")";
  if (!o.scene.empty() && Scenes::IndexOf(o.scene.c_str()) < 0)
    return "--scene must be menu, tutorial, maze, boss or ball (got \"" + o.scene + "\")";
  if (o.windowWidth < kMinWindowSide || o.windowWidth > kMaxWindowSide ||
      o.windowHeight < kMinWindowSide || o.windowHeight > kMaxWindowSide)
    return "--window must be from " + std::to_string(kMinWindowSide) + "x" +
           std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + "x" +
           std::to_string(kMaxWindowSide) + " pixels (got " + std::to_string(o.windowWidth) + "x" +
           std::to_string(o.windowHeight) + ")";
  if (!o.screenshotFile.empty() && o.headless)
    return "--screenshot needs a window: a headless run draws nothing (leave out --headless)";
  return {};
}

int FirstScene(const GameOptions& o) {
  if (!o.scene.empty()) return Scenes::IndexOf(o.scene.c_str());
  if (o.level) return static_cast<int>(*o.level % 10 == 0 ? EScene::BossFight : EScene::Maze);
  return static_cast<int>(EScene::MainMenu);
}

int RunGame(const GameOptions& o) {
  std::ostream& out = *o.out;
  std::ostream& err = *o.err;

  // Everything from the outside is checked before the store is opened or written.
  if (std::string problem = CheckGameOptions(o); !problem.empty()) {
    err << "tombsweep: " << problem << "\n";
    return 2;
  }
  // The files written at the end must be writable now, not after a long run.
  for (auto [option, path] : {std::pair{"--report", &o.reportFile},
                              std::pair{"--screenshot", &o.screenshotFile}}) {
    if (path->empty() || (path == &o.reportFile && *path == "-")) continue;
    if (std::string problem = OutputPath::Problem(*path); !problem.empty()) {
      err << "tombsweep: " << option << " " << *path << " cannot be written: " << problem << "\n";
      return 2;
    }
  }
  std::unique_ptr<InputTimeline> timeline;
  if (!o.inputFile.empty()) {
    timeline = std::make_unique<InputTimeline>();
    std::string error;
    if (!timeline->Load(o.inputFile, error)) {
      err << "tombsweep: --input " << o.inputFile << ": " << error << "\n";
      return 2;
    }
  }

  // The store, in a data directory this run holds alone: a second copy of the game on the same
  // directory would save over this one's progress. A windowed game that cannot save does not
  // start, so a player never plays a session that is silently lost; headless runs (tests, bots,
  // scripts) go on with a store in memory. A store that another process (a tool, a backup)
  // holds locked is no fault of the player's: the game starts on what could be read past the
  // lock, and the store's one warning says that nothing is saved.
  const std::string dir = o.dataDir.empty() ? Prefs::DefaultDataDir() : o.dataDir;
  DataDirLock dirLock;
  std::string storeProblem;
  if (!o.noSave) {
    std::string why;
    if (dir.empty())
      storeProblem = "no data directory to save progress in (set HOME or pass --data-dir)";
    else if (dirLock.Acquire(dir, why) != DataDirLock::Result::Held)
      storeProblem = "cannot save progress in " + dir + ": " + why;
    else if (!Prefs::Open(dir) && !Prefs::HeldElsewhere())  // held: plays on what was read
      storeProblem = "cannot save progress in " + dir +
                     ": the preference store cannot be opened (see the warning above)";
    else if (Prefs::IsReadOnly())
      storeProblem = "cannot save progress in " + dir + ": " + Prefs::Path() + " is read-only";
  }
  if (!storeProblem.empty() || o.noSave) Prefs::Close();  // a fresh store in memory
  if (!storeProblem.empty() && !o.headless) {
    err << "tombsweep: " << storeProblem
        << "; the game does not start, so no progress is lost (--no-save plays without saving)\n";
    return 1;
  }
  if (!storeProblem.empty())
    err << "tombsweep: " << storeProblem << "; this run saves nothing\n";
  else if (o.noSave)
    err << "tombsweep: --no-save: the game starts from a fresh store and saves nothing\n";

  // The window, unless the run is headless or no display can be opened.
  std::unique_ptr<Window> window;
  if (!o.headless) {
    WindowOptions wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    wo.vsync = o.vsync;
    wo.allowInvisible = !o.screenshotFile.empty();  // a screenshot needs drawing, seen or not
    wo.fullscreen = GameSettings::Fullscreen();
    window = Window::Open(wo);
    if (!window && !o.screenshotFile.empty()) {
      err << "tombsweep: cannot write the screenshot " << o.screenshotFile
          << ": no display to open a window on\n";
      Prefs::Close();
      return 1;
    }
    if (!window) out << "tombsweep: no display to open a window on; running headless\n";
  }
  const bool headless = !window;
  LodGroup::ForceLevel(o.lodLevel);
  if (window) {
    Window* w = window.get();
    DisplayMode::SetHandlers([w](bool fullscreen) {
      if (w->IsFullscreen() != fullscreen) w->ToggleFullscreen();
    }, [w] { return w->IsFullscreen(); });
  }

  Engine::Reset();
  Input::Reset();
  if (o.touch) Input::SetTouchScreen(true);
  // Without --seed every launch plays other mazes; with it a run repeats exactly.
  Random::InitState(o.seed ? *o.seed
                           : static_cast<uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                 static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  // A windowed game is heard; a headless run stays silent unless asked (tests record it). When
  // no output opens, the device logs one warning and the game goes on silently.
  AudioDevice::Set(window || o.sound ? SdlMixerAudioDevice::Open() : nullptr);
  GameSettings::ApplyStored();  // the player's volumes (and screen mode) from the start
  if (!AudioClips::Has(SoundNames::GAME_MUSIC)) SoundBank::RegisterAll();
  Templates::Store();
  Scenes::RegisterAll();

  // Input first: it opens each frame's input before the window and the timeline feed it.
  InputService inputService;
  Engine::AddService(&inputService);
  std::unique_ptr<Renderer> headlessRenderer;
  if (window) {
    Engine::AddService(window.get());
  } else {
    headlessRenderer = std::make_unique<Renderer>();
    Engine::AddService(headlessRenderer.get());
    // A headless run may still lay out its camera for another surface size.
    Screen::SetSize(o.windowWidth, o.windowHeight);
  }
  if (timeline) {
    WireTimeline(*timeline);
    Engine::AddService(timeline.get());
  }
  // Rewarded videos come from the local service; --ads fixes their outcome for tests.
  LocalAdsService ads;
  ads.SetMode(LocalAdsService::ParseMode(o.ads).value_or(LocalAdsService::Mode::Player));
  ads.blockingTag = "PropagationStopperUIElement";
  AdsService::Install(&ads);
  Engine::AddService(&ads);
  // The bot comes after the input service, so its taps land in the frame's fresh input.
  AutoPlayer bot;
  if (o.autoplay) Engine::AddService(&bot);
  // Started in the menu, the bot plays the whole game through the menus and panels too.
  std::optional<CampaignBot> campaign;
  if (o.autoplay && FirstScene(o) == static_cast<int>(EScene::MainMenu)) {
    campaign.emplace();
    Engine::AddService(&*campaign);
  }

  if (o.level) Prefs::SetInt(PrefKeys::LEVEL, *o.level);
  SceneManager::LoadScene(FirstScene(o));

  SignalGuard signals;
  long long frames = 0;
  // Headless runs use the fixed frame time; a run that asked for a window keeps to the real
  // clock at about 60 frames a second, as the windowed game would.
  const bool realTime = !o.headless;
  const bool wantShot = !o.screenshotFile.empty();
  const auto shotSince = std::filesystem::file_time_type::clock::now();
  bool shotRequested = false;
  auto last = std::chrono::steady_clock::now();
  // Frame times are counted once the first second of a windowed run is over: the start-up's
  // first frames say nothing about how smooth the game runs.
  FrameTimes frameTimes;
  std::optional<double> startupMs;
  double sinceFirstFrame = 0;
  while (!(o.frames && frames >= *o.frames) && !Engine::QuitRequested() && !interrupted) {
    // The screenshot shows the last frame of a counted run.
    if (wantShot && o.frames && frames + 1 == *o.frames) {
      Screenshot::Request(o.screenshotFile);
      shotRequested = true;
    }
    double dt = o.dt;
    if (realTime) {
      if (o.vsync) std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (window && frames > 0) {
        sinceFirstFrame += dt;
        if (sinceFirstFrame > 1.0) frameTimes.Add(dt * 1000.0);
      }
    }
    Engine::Frame(dt);
    AudioDevice::Get().Update(dt);
    if (window && frames == 0) startupMs = ProcessFigures::AgeMs();
    ++frames;
  }

  int code = 0;
  if (wantShot) {
    // A run ended by a quit or an interrupt draws one more frame, without advancing time.
    if (!shotRequested && frames > 0) {
      Screenshot::Request(o.screenshotFile);
      Engine::Frame(0);
    }
    if (frames == 0 || !WrittenSince(o.screenshotFile, shotSince)) {
      err << "tombsweep: the screenshot " << o.screenshotFile << " was not written"
          << (frames == 0 ? " (no frame was drawn)" : "") << "\n";
      code = 1;
    }
  }

  Report report;
  if (!o.reportFile.empty()) {
    Report::Run run{frames, !headless, startupMs, std::nullopt};
    if (auto t = frameTimes.Summarize()) run.frameTimes = std::array{t->p50, t->p95, t->p99, t->max};
    report.CaptureGame(run);
  }
  Engine::SendApplicationQuit();
  if (!o.reportFile.empty()) {
    report.CapturePrefs();
    std::string error;
    if (!report.Write(o.reportFile, out, error)) {
      err << "tombsweep: " << error << "\n";
      code = 1;
    }
  }

  if (campaign) Engine::RemoveService(&*campaign);
  if (o.autoplay) Engine::RemoveService(&bot);
  Engine::RemoveService(&ads);
  if (timeline) Engine::RemoveService(timeline.get());
  if (window) Engine::RemoveService(window.get());
  if (headlessRenderer) Engine::RemoveService(headlessRenderer.get());
  Engine::RemoveService(&inputService);
  DisplayMode::SetHandlers(nullptr, nullptr);
  // The scenes go while the window's GL context still exists.
  Engine::Reset();
  window.reset();
  headlessRenderer.reset();
  Screen::ResetToReference();
  AdsService::Install(nullptr);
  Input::Reset();
  AudioDevice::Shutdown();
  Prefs::Close();
  return code;
}

}  // namespace ts
