#include "app/GameRunner.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>
#include <thread>

#include "app/Report.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/PrefKeys.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/InputTimeline.h"
#include "platform/store/Prefs.h"

namespace ts {

namespace {

constexpr double kMaxDt = 1.0;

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
    return "--scene must be menu, tutorial, maze or boss (got \"" + o.scene + "\")";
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
  std::unique_ptr<InputTimeline> timeline;
  if (!o.inputFile.empty()) {
    timeline = std::make_unique<InputTimeline>();
    std::string error;
    if (!timeline->Load(o.inputFile, error)) {
      err << "tombsweep: --input " << o.inputFile << ": " << error << "\n";
      return 2;
    }
  }

  // There is no window backend in this build yet: every run is headless.
  if (!o.headless) out << "tombsweep: no window support in this build; running headless\n";

  std::string dir = o.dataDir.empty() ? Prefs::DefaultDataDir() : o.dataDir;
  Prefs::Open(dir);  // on failure the game runs on an in-memory store (warning logged)

  Engine::Reset();
  Input::Reset();
  if (o.seed) Random::InitState(*o.seed);
  AudioDevice::Set(nullptr);  // silent: nothing is heard headless
  if (!AudioClips::Has(SoundNames::GAME_MUSIC)) SoundBank::RegisterAll();
  Templates::Store();
  Scenes::RegisterAll();

  InputService inputService;
  Engine::AddService(&inputService);
  if (timeline) Engine::AddService(timeline.get());

  if (o.level) Prefs::SetInt(PrefKeys::LEVEL, *o.level);
  SceneManager::LoadScene(FirstScene(o));

  SignalGuard signals;
  long long frames = 0;
  // Headless runs use the fixed frame time; a run that asked for a window keeps to the real
  // clock at about 60 frames a second, as the windowed game would.
  const bool realTime = !o.headless;
  auto last = std::chrono::steady_clock::now();
  while (!(o.frames && frames >= *o.frames) && !Engine::QuitRequested() && !interrupted) {
    double dt = o.dt;
    if (realTime) {
      std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    Engine::Frame(dt);
    AudioDevice::Get().Update(dt);
    ++frames;
  }

  Report report;
  if (!o.reportFile.empty()) report.CaptureGame({frames});
  Engine::SendApplicationQuit();
  int code = 0;
  if (!o.reportFile.empty()) {
    report.CapturePrefs();
    std::string error;
    if (!report.Write(o.reportFile, out, error)) {
      err << "tombsweep: " << error << "\n";
      code = 1;
    }
  }

  if (timeline) Engine::RemoveService(timeline.get());
  Engine::RemoveService(&inputService);
  Engine::Reset();
  Input::Reset();
  AudioDevice::Shutdown();
  Prefs::Close();
  return code;
}

}  // namespace ts
