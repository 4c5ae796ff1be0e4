#pragma once
// The game's own scenes, loaded through the scene manager on an in-memory preference store and
// driven frame by frame, as the headless program runs them.
#include <gtest/gtest.h>

#include <vector>

#include "combat/Hero.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/store/Prefs.h"
#include "services/SoundManager.h"
#include "tests/spine/TapService.h"

namespace ts::test {

class SpineFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  void SetUp() override {
    Engine::Reset();
    Input::Reset();
    Prefs::Close();  // a fresh, empty in-memory store
    Random::InitState(1);
    // Short distinct music clips, so which music plays can be told apart.
    for (const char* path : {SoundNames::GAME_MUSIC, SoundNames::BOSS_MUSIC,
                             SoundNames::TUTORIAL_MUSIC, SoundNames::LEVEL_WON})
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(4410, 0.1f)));
    Scenes::RegisterAll();
    Engine::AddService(&input_);
    Engine::AddService(&taps_);
  }
  void TearDown() override {
    Engine::RemoveService(&taps_);
    Engine::RemoveService(&input_);
    Engine::Reset();
    Input::Reset();
    Time::SetTimeScale(1);
    Prefs::Close();
  }

  // Stores `level` as the saved level (as the menu does) and loads `scene`.
  void LoadLevel(EScene scene, int level) {
    Prefs::SetInt("Level", level);
    Load(scene);
  }
  void Load(EScene scene) { SceneManager::LoadScene(static_cast<int>(scene)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
  }
  void RunFor(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
  // Frames until a background load has replaced the scene (at most a few).
  void FinishLoad() {
    for (int i = 0; i < 5 && SceneManager::IsLoading(); ++i) Engine::Frame(kDt);
  }
  // One frame with a primary press in it.
  void Tap() {
    taps_.Queue();
    Engine::Frame(kDt);
  }

  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  LevelManager* lm() { return SceneManager::FindObjectOfType<LevelManager>(); }
  Hero* hero() { return gm()->m_hero.get(); }
  CanvasManager* canvas() { return SceneManager::FindObjectOfType<CanvasManager>(); }
  static bool Shown(const Ref<GameObject>& panel) { return panel && panel->ActiveSelf(); }

 private:
  InputService input_;
  TapService taps_;
};

}  // namespace ts::test
