#pragma once
// The game's own level scenes with their full HUD, loaded on an empty in-memory preference
// store with silent stand-ins for every sound and driven frame by frame, as the headless
// program runs them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "combat/Hero.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Physics.h"
#include "platform/render/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHit.h"
#include "services/SoundManager.h"

namespace ts::test {

// Runs queued input actions at the start of the next frame, after the input layer opened it.
class QueuedInput : public EngineService {
 public:
  std::vector<std::function<void()>> queued;
  void BeginFrame() override {
    auto q = std::move(queued);
    queued.clear();
    for (auto& f : q) f();
  }
};

class HudFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  void SetUp() override {
    Engine::Reset();
    Input::Reset();
    Prefs::Close();
    Physics::ResetSettings();
    Random::InitState(1);
    Time::SetTimeScale(1);
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    Scenes::RegisterAll();
    Engine::AddService(&input_);
    Engine::AddService(&queued_);
  }
  void TearDown() override {
    Engine::RemoveService(&queued_);
    Engine::RemoveService(&input_);
    Screen::ResetToReference();
    Engine::Reset();
    Input::Reset();
    AudioClips::Clear();
    Time::SetTimeScale(1);
    Prefs::Close();
  }

  // Stores `level` as the saved level and loads `scene`; runs its first frame.
  void LoadLevel(EScene scene, int level = 2) {
    Prefs::SetInt("Level", level);
    SceneManager::LoadScene(static_cast<int>(scene));
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Engine::Frame(kDt);
      AudioDevice::Get().Update(kDt);
    }
  }
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }

  // A tap in the next frame at the centre of the widget at `path` under the canvas, as a
  // scripted "press ui" makes it; false (and no tap) when the widget cannot be pressed.
  bool PressUi(const std::string& path) {
    std::string why;
    std::optional<Vec2> p = UiHit::PressPoint(path, why);
    if (!p) return false;
    queued_.queued.push_back([q = *p] { Input::Tap(q); });
    return true;
  }
  // A key going down in the next frame.
  void Key(KeyCode key) {
    queued_.queued.push_back([key] { Input::PressKey(key); });
  }
  GameObject* Widget(const std::string& path) {
    Canvas* c = canvas() ? canvas()->GetComponent<Canvas>() : nullptr;
    return c ? c->Find(path) : nullptr;
  }

  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  LevelManager* lm() { return SceneManager::FindObjectOfType<LevelManager>(); }
  Hero* hero() { return gm()->m_hero.get(); }
  CanvasManager* canvas() { return SceneManager::FindObjectOfType<CanvasManager>(); }
  SoundManager* sound() { return SoundManager::get(); }
  int SfxPlayed() { return sound()->m_SFXSource->Voice().OneShotCount(); }

 private:
  InputService input_;
  QueuedInput queued_;
};

}  // namespace ts::test
