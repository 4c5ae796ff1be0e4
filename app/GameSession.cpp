#include "app/GameSession.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "app/FrameLog.h"
#include "app/FramePacer.h"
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
#include "game/PrefKeys.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/sdl/SdlMixerAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/Camera.h"
#include "platform/render/DisplayMode.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiHit.h"
#include "ui/GameSettings.h"

namespace ts {

namespace {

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
    const Camera* camera = Camera::Main();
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

// The music a scene starts with, or none.
const char* MusicOf(int scene) {
  switch (static_cast<EScene>(scene)) {
    case EScene::MainMenu:
      return SoundNames::MENU_MUSIC;
    case EScene::Tutorial:
      return SoundNames::TUTORIAL_MUSIC;
    case EScene::Maze:
      return SoundNames::GAME_MUSIC;
    case EScene::BossFight:
      return SoundNames::BOSS_MUSIC;
  }
  return nullptr;
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

struct GameSession::Impl {
  const GameOptions& o;
  const int firstScene;
  std::unique_ptr<InputTimeline> timeline;
  DataDirLock dirLock;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> headlessRenderer;
  InputService inputService;
  LocalAdsService ads;
  AutoPlayer bot;
  std::optional<CampaignBot> campaign;
  bool servicesAdded = false;
  bool soundsStarted = false;
  // The first scene was built beside the window's opening (BuildFirstScene), in buildMs on
  // the clock and buildCpuMs of its thread's CPU time.
  bool building = false, built = false;
  double buildMs = 0, buildCpuMs = 0;

  // What the run did, for the report.
  long long frames = 0;
  bool shotRequested = false;
  std::filesystem::file_time_type shotSince;
  FrameTimes frameTimes;
  FrameTimes frameCpuTimes;  // the main thread's CPU time in the same frames
  std::optional<double> startupMs;
  std::optional<double> startupCpuMs;
  // Where the start-up went, for the log line at the first frame: each step's time on the
  // clock and the main thread's CPU time in it.
  struct Step {
    const char* name;
    double ms, cpuMs;
  };
  Clock::time_point stepStart = Clock::now();
  double stepCpuStart = ProcessFigures::ThreadCpuMs();
  double programCpuMs = stepCpuStart;  // the main thread's CPU before the first step
  std::vector<Step> steps;

  Impl(const GameOptions& options, int scene) : o(options), firstScene(scene) {}

  void StepDone(const char* name) {
    const double cpu = ProcessFigures::ThreadCpuMs();
    steps.push_back({name, MsSince(stepStart), cpu - stepCpuStart});
    stepStart = Clock::now();
    stepCpuStart = cpu;
  }
  // "Start-up: 850 ms to the first frame (program 50, store 1, window 350, ...; main thread
  // CPU 40, 1, 300, ...; all threads 900 ms CPU)".
  void LogStartup() {
    auto ms = [](double v) { return std::to_string(static_cast<int>(std::lround(v))); };
    std::string line = "Start-up: " + ms(startupMs.value_or(0)) + " ms to the first frame (";
    std::string cpu = "main thread CPU ";
    if (auto age = ProcessFigures::AgeMs()) {
      double inSteps = 0;
      for (const Step& step : steps) inSteps += step.ms;
      line += "program " + ms(std::max(0.0, *age - inSteps)) + ", ";
      cpu += ms(programCpuMs) + ", ";
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      line += (i ? ", " : "") + std::string(steps[i].name) + " " + ms(steps[i].ms);
      cpu += (i ? ", " : "") + ms(steps[i].cpuMs);
    }
    if (buildMs)
      line += " ms; the scene built beside the window in " + ms(buildMs) + " ms, CPU " +
              ms(buildCpuMs);
    Log::Info(line + " ms; " + cpu + " ms; all threads " + ms(startupCpuMs.value_or(0)) +
              " ms CPU)");
  }

  // The steps of starting the engine with the first scene. A windowed run takes the ones that
  // touch neither SDL nor GL (BuildFirstScene) on a thread of their own while the window opens.
  void PrepareEngine() {
    LodGroup::ForceLevel(o.lodLevel);
    Engine::Reset();
    Input::Reset();
    if (o.touch) Input::SetTouchScreen(true);
    // Without --seed every launch plays other mazes; with it a run repeats exactly.
    Random::InitState(
        o.seed ? *o.seed
               : static_cast<uint64_t>(Clock::now().time_since_epoch().count()) ^
                     static_cast<uint64_t>(
                         std::chrono::system_clock::now().time_since_epoch().count()));
  }
  void LoadContent() {
    if (!soundsStarted && !AudioClips::Has(SoundNames::GAME_MUSIC)) {
      SoundBank::StartLoading();
      soundsStarted = true;
    }
    // A headless run has every sound from its first frame, so what it hears does not depend on
    // how fast the machine is; a windowed one waits only for the music it starts with.
    if (!building && !window) SoundBank::FinishLoading();
    Templates::Store();
    Scenes::RegisterAll();
    // Rewarded videos come from the local service; --ads fixes their outcome for tests.
    ads.SetMode(LocalAdsService::ParseMode(o.ads).value_or(LocalAdsService::Mode::Player));
    ads.blockingTag = "PropagationStopperUIElement";
    AdsService::Install(&ads);
  }
  void AddServices() {
    // Input first: it opens each frame's input before the window and the timeline feed it.
    Engine::AddService(&inputService);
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
    Engine::AddService(&ads);
    // The bot comes after the input service, so its taps land in the frame's fresh input.
    if (o.autoplay) Engine::AddService(&bot);
    // Started in the menu, the bot plays the whole game through the menus and panels too.
    if (o.autoplay && firstScene == static_cast<int>(EScene::MainMenu)) {
      campaign.emplace();
      Engine::AddService(&*campaign);
    }
    servicesAdded = true;
  }
  void LoadFirstScene() {
    if (o.level) Prefs::SetInt(PrefKeys::LEVEL, *o.level);
    if (const char* music = MusicOf(firstScene)) SoundBank::WaitFor(music);
    SceneManager::LoadScene(firstScene);
  }
  void BuildFirstScene() {
    building = true;
    PrepareEngine();
    LoadContent();
    LoadFirstScene();
    building = false;
  }
};

GameSession::GameSession(const GameOptions& options, int firstScene)
    : impl_(std::make_unique<Impl>(options, firstScene)) {}

GameSession::~GameSession() {
  // A run stopped before its frames still leaves no workers running.
  if (impl_->soundsStarted) SoundBank::FinishLoading();
}

std::optional<int> GameSession::CheckInputsAndOutputs() {
  const GameOptions& o = impl_->o;
  std::ostream& err = *o.err;
  // The files written at the end must be writable now, not after a long run.
  for (auto [option, path] :
       {std::pair{"--report", &o.reportFile}, std::pair{"--screenshot", &o.screenshotFile},
        std::pair{"--frame-log", &o.frameLogFile}}) {
    if (path->empty() || (path == &o.reportFile && *path == "-")) continue;
    if (std::string problem = OutputPath::Problem(*path); !problem.empty()) {
      err << "tombsweep: " << option << " " << *path << " cannot be written: " << problem << "\n";
      return 2;
    }
  }
  if (!o.inputFile.empty()) {
    impl_->timeline = std::make_unique<InputTimeline>();
    std::string error;
    if (!impl_->timeline->Load(o.inputFile, error)) {
      err << "tombsweep: --input " << o.inputFile << ": " << error << "\n";
      return 2;
    }
  }
  return std::nullopt;
}

std::optional<int> GameSession::OpenStore() {
  const GameOptions& o = impl_->o;
  std::ostream& err = *o.err;
  // A second copy of the game on the same directory would save over this one's progress. A
  // windowed game that cannot save does not start, so a player never plays a session that is
  // silently lost; headless runs (tests, bots, scripts) go on with a store in memory. A store
  // that another process (a tool, a backup) holds locked is no fault of the player's: the game
  // starts on what could be read past the lock, and the store's one warning says that nothing
  // is saved.
  const std::string dir = o.dataDir.empty() ? Prefs::DefaultDataDir() : o.dataDir;
  std::string storeProblem;
  if (!o.noSave) {
    std::string why;
    if (dir.empty())
      storeProblem = "no data directory to save progress in (set HOME or pass --data-dir)";
    else if (impl_->dirLock.Acquire(dir, why) != DataDirLock::Result::Held)
      storeProblem = "cannot save progress in " + dir + ": " + why;
    else if (!Prefs::Open(dir, /*forPlay=*/true) && !Prefs::HeldElsewhere())  // held: plays on what was read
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
  impl_->StepDone("store");
  return std::nullopt;
}

std::optional<int> GameSession::OpenWindow() {
  Impl& m = *impl_;
  const GameOptions& o = m.o;
  if (o.headless) return std::nullopt;
  const bool allowInvisible = !o.screenshotFile.empty();  // a screenshot needs drawing, seen or not
  if (Window::StartVideo(allowInvisible)) {
    // The sounds (the first scene's music first) and the glyphs are made on worker threads
    // and the first scene is built on another while the GL driver loads; the window's first
    // frame needs only the music to be ready.
    if (!AudioClips::Has(SoundNames::GAME_MUSIC)) {
      std::vector<std::string> first;
      if (const char* music = MusicOf(m.firstScene)) first.emplace_back(music);
      SoundBank::StartLoading(first, SoundBank::DefaultCache(),
                              SoundBank::OtherMusic::OnDemand);  // a level holds its own music
      m.soundsStarted = true;
    }
    Fonts::StartPrewarmAll();
    WindowOptions wo;
    wo.width = o.windowWidth;
    wo.height = o.windowHeight;
    wo.vsync = o.vsync;
    wo.allowInvisible = allowInvisible;
    wo.fullscreen = GameSettings::Fullscreen();
    // From here until the build is joined the main thread only opens the window: SDL, the GL
    // driver and the screen size. The scene, the store, the sounds and the fonts are the
    // builder's.
    std::future<void> build = std::async(std::launch::async, [&m] {
      const double cpuStart = ProcessFigures::ThreadCpuMs();
      const Clock::time_point start = Clock::now();
      m.BuildFirstScene();
      // The glyph atlas is filled here too (it would be in the first frame), waiting for the
      // glyph workers if need be.
      Fonts::PrewarmAll();
      m.buildMs = MsSince(start);
      m.buildCpuMs = ProcessFigures::ThreadCpuMs() - cpuStart;
    });
    m.window = Window::Open(wo);
    m.StepDone("window");
    build.get();  // passes on what the build threw
    m.built = m.window != nullptr;  // without a window the run starts again headless
    m.StepDone("scene build");
  }
  if (!m.window && !o.screenshotFile.empty()) {
    *o.err << "tombsweep: cannot write the screenshot " << o.screenshotFile
           << ": no display to open a window on\n";
    Prefs::Close();
    return 1;
  }
  if (!m.window) {
    *o.out << "tombsweep: no display to open a window on; running headless\n";
    return std::nullopt;
  }
  Window* w = m.window.get();
  DisplayMode::SetHandlers(
      [w](bool fullscreen) {
        if (w->IsFullscreen() != fullscreen) w->ToggleFullscreen();
      },
      [w] { return w->IsFullscreen(); });
  return std::nullopt;
}

void GameSession::StartEngine() {
  Impl& m = *impl_;
  const GameOptions& o = m.o;
  if (!m.built) m.PrepareEngine();
  // A windowed game is heard; a headless run stays silent unless asked (tests record it). When
  // no output opens, the device logs one warning and the game goes on silently. Voices of a
  // scene built before move to the device with their state.
  AudioDevice::Set(m.window || o.sound ? SdlMixerAudioDevice::Open() : nullptr);
  GameSettings::ApplyStored();  // the player's volumes (and screen mode) from the start
  if (!m.built) m.LoadContent();
  m.AddServices();
  if (!m.built) m.LoadFirstScene();
  m.StepDone("scene");
}

void GameSession::RunFrames() {
  Impl& m = *impl_;
  const GameOptions& o = m.o;
  SignalGuard signals;
  // Headless runs use the fixed frame time; a run that asked for a window keeps to the real
  // clock at about 60 frames a second, as the windowed game would.
  const bool realTime = !o.headless;
  const bool wantShot = !o.screenshotFile.empty();
  m.shotSince = std::filesystem::file_time_type::clock::now();
  // With vsync on, a windowed run keeps to 60 frames a second: the display paces it where its
  // swaps wait for a refresh at about that rate, the pacer everywhere else.
  FramePacer pacer(std::chrono::microseconds(16667));
  if (m.window) pacer.SetDisplayRefresh(m.window->SwapRefreshHz());
  FrameLog frameLog;
  // A windowed run times its phases (a few clock reads a frame) for the report's CPU figures.
  FrameProfile::Enable(m.window != nullptr);
  if (m.window && !o.frameLogFile.empty()) {
    std::string error;
    if (!frameLog.Open(o.frameLogFile, error))
      *o.err << "tombsweep: --frame-log " << o.frameLogFile << ": " << error << "\n";
  }
  bool warm = false;
  double warmTotalMs = 0;
  auto last = Clock::now();
  // Frame times are counted once the first second of a windowed run is over: the start-up's
  // first frames say nothing about how smooth the game runs.
  double sinceFirstFrame = 0;
  while (!(o.frames && m.frames >= *o.frames) && !Engine::QuitRequested() && !interrupted) {
    // The screenshot shows the last frame of a counted run.
    if (wantShot && o.frames && m.frames + 1 == *o.frames) {
      Screenshot::Request(o.screenshotFile);
      m.shotRequested = true;
    }
    double dt = o.dt;
    // After the first frame, the frame's idle time prepares what later frames may draw with.
    double prewarmMs = 0;
    // Each scene load brings what the new scene can draw.
    if (m.window && m.frames > 0) {
      const auto start = Clock::now();
      const double slackMs = std::chrono::duration<double, std::milli>(pacer.Slack()).count();
      const bool ready = m.window->GetRenderer().PrewarmSome(slackMs - 1.0);
      prewarmMs = MsSince(start);
      warmTotalMs += prewarmMs;
      if (ready && !warm)
        Log::Info("Renderer: every drawing state prepared by frame " + std::to_string(m.frames) +
                  " (" + std::to_string(static_cast<int>(warmTotalMs)) + " ms between frames)");
      warm = ready;
    }
    if (realTime) {
      const auto now = o.vsync ? pacer.WaitForNextFrame() : Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      if (m.window && m.frames > 0) {
        sinceFirstFrame += dt;
        if (sinceFirstFrame > 1.0) {
          m.frameTimes.Add(dt * 1000.0);
          double cpuMs = 0;
          for (const FrameProfile::Span& phase : FrameProfile::Last()) cpuMs += phase.cpuMs;
          m.frameCpuTimes.Add(cpuMs);
        }
        // The line of the frame before: its time runs to this frame's start.
        frameLog.Write(m.frames - 1, dt * 1000.0,
                       std::chrono::duration<double, std::milli>(pacer.LastWait()).count(),
                       prewarmMs);
      }
    }
    SoundBank::Poll();
    Engine::Frame(dt);
    AudioDevice::Get().Update(dt);
    if (m.window && m.frames == 0) {
      m.startupMs = ProcessFigures::AgeMs();
      m.startupCpuMs = ProcessFigures::ProcessCpuMs();
      m.StepDone("first frame");
      m.LogStartup();
    }
    ++m.frames;
  }
  FrameProfile::Enable(false);
}

int GameSession::Finish() {
  Impl& m = *impl_;
  const GameOptions& o = m.o;
  std::ostream& err = *o.err;
  int code = 0;
  if (!o.screenshotFile.empty()) {
    // A run ended by a quit or an interrupt draws one more frame, without advancing time.
    if (!m.shotRequested && m.frames > 0) {
      Screenshot::Request(o.screenshotFile);
      Engine::Frame(0);
    }
    if (m.frames == 0 || !WrittenSince(o.screenshotFile, m.shotSince)) {
      err << "tombsweep: the screenshot " << o.screenshotFile << " was not written"
          << (m.frames == 0 ? " (no frame was drawn)" : "") << "\n";
      code = 1;
    }
  }

  Report report;
  if (!o.reportFile.empty()) {
    Report::Run run{m.frames, m.window != nullptr, m.startupMs, m.startupCpuMs, std::nullopt,
                    std::nullopt};
    if (auto t = m.frameTimes.Summarize())
      run.frameTimes = std::array{t->p50, t->p95, t->p99, t->max};
    if (auto t = m.frameCpuTimes.Summarize())
      run.frameCpuTimes = std::array{t->p50, t->p95, t->p99, t->max};
    report.CaptureGame(run);
  }
  Engine::SendApplicationQuit();
  if (!o.reportFile.empty()) {
    report.CapturePrefs();
    std::string error;
    if (!report.Write(o.reportFile, *o.out, error)) {
      err << "tombsweep: " << error << "\n";
      code = 1;
    }
  }

  if (m.campaign) Engine::RemoveService(&*m.campaign);
  if (o.autoplay) Engine::RemoveService(&m.bot);
  Engine::RemoveService(&m.ads);
  if (m.timeline) Engine::RemoveService(m.timeline.get());
  if (m.window) Engine::RemoveService(m.window.get());
  if (m.headlessRenderer) Engine::RemoveService(m.headlessRenderer.get());
  Engine::RemoveService(&m.inputService);
  DisplayMode::SetHandlers(nullptr, nullptr);
  // The sounds still being made are finished, so no worker outlives the run.
  if (m.soundsStarted) SoundBank::FinishLoading();
  m.soundsStarted = false;
  // The scenes go while the window's GL context still exists.
  Engine::Reset();
  m.window.reset();
  m.headlessRenderer.reset();
  Screen::ResetToReference();
  AdsService::Install(nullptr);
  Input::Reset();
  AudioDevice::Shutdown();
  Prefs::Close();
  return code;
}

}  // namespace ts
