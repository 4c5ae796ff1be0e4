#pragma once
// The game's own level scenes (tutorial, maze, boss fight), loaded through the scene manager on
// an empty in-memory preference store with silent stand-ins for every sound, and driven frame
// by frame with a fixed frame time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Hero.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics.h"
#include "platform/store/Prefs.h"

namespace ts::test {

class LevelFixture : public ::testing::Test {
 protected:
  static constexpr double kDt = 1.0 / 60.0;

  void SetUp() override {
    Engine::Reset();
    Prefs::Close();
    Physics::ResetSettings();
    Random::InitState(1);
    Time::SetTimeScale(1);
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    Scenes::RegisterAll();
  }
  void TearDown() override {
    Engine::Reset();
    AudioClips::Clear();
    Time::SetTimeScale(1);
    Prefs::Close();
  }

  // Loads a level scene and runs its first frame. The hero gets an animator and an agent if
  // the scene does not give it one, so its spree buffs can be read back.
  void LoadLevel(EScene scene, int level = 2) {
    Prefs::SetInt("Level", level);
    SceneManager::LoadScene(static_cast<int>(scene));
    Frames(1);
    Hero* h = hero();
    if (!h->anim) h->anim = h->gameObject()->AddComponent<Animator>();
    if (!h->navMeshAgent) h->navMeshAgent = h->gameObject()->AddComponent<NavMeshAgent>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
  }
  void RunFor(double realSeconds) { Frames(static_cast<int>(realSeconds / kDt + 0.5)); }

  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  Hero* hero() { return gm()->m_hero.get(); }
  CanvasManager* canvas() { return SceneManager::FindObjectOfType<CanvasManager>(); }
};

}  // namespace ts::test
