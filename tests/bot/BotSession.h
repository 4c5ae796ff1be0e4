#pragma once
// Test helper: the game set up in-process as the program sets it up (silent audio, templates,
// scenes, an in-memory preference store), with the input service and the bot registered, driven
// level by level with a fixed frame time. Used by the bot test and the soak test.
#include <cstdint>

#include "app/bot/AutoPlayer.h"
#include "combat/Hero.h"
#include "content/audio/SoundBank.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "content/templates/Templates.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelStats.h"
#include "game/PrefKeys.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/store/Prefs.h"

namespace ts::test {

class BotSession {
 public:
  struct Result {
    int level = 0;
    bool won = false;
    bool lost = false;
    double gameTime = 0;  // seconds of game time the level was played
    long long frames = 0;
    int gold = 0;  // the controller's total at the end
    LevelStats stats;
  };

  // `sounds`: synthesise the whole sound bank, as the program does (slow in sanitizer builds).
  explicit BotSession(uint64_t seed, double dt = 1.0 / 60.0, bool sounds = false,
                      const AutoPlayer::Settings& settings = {})
      : dt_(dt), bot_(settings) {
    Prefs::Close();  // a fresh in-memory store
    Engine::Reset();
    Input::Reset();
    Random::InitState(seed);
    AudioDevice::Set(nullptr);
    if (sounds && !AudioClips::Has(SoundNames::GAME_MUSIC)) SoundBank::RegisterAll();
    Templates::Store();
    Scenes::RegisterAll();
    Engine::AddService(&input_);
    Engine::AddService(&bot_);
  }
  ~BotSession() {
    Engine::RemoveService(&bot_);
    Engine::RemoveService(&input_);
    Engine::Reset();
    Input::Reset();
    Prefs::Close();
  }
  BotSession(const BotSession&) = delete;
  BotSession& operator=(const BotSession&) = delete;

  // Saves `level` as the level to play and loads its scene, as the main menu does.
  void Load(int level) {
    Prefs::SetInt(PrefKeys::LEVEL, level);
    SceneManager::LoadScene(static_cast<int>(level % 10 == 0 ? EScene::BossFight : EScene::Maze));
  }

  // Runs frames until the level is won, the hero's death has finished it, or `maxGameSeconds`
  // of game time have passed in it.
  Result Play(double maxGameSeconds) {
    Result r;
    GameManager* gm = SceneManager::FindObjectOfType<GameManager>();
    r.level = gm ? Prefs::GetInt(PrefKeys::LEVEL, 0) : 0;
    const double start = Time::NowPrecise();
    while (gm && Time::NowPrecise() - start < maxGameSeconds) {
      Engine::Frame(dt_);
      ++r.frames;
      gm = SceneManager::FindObjectOfType<GameManager>();
      if (gm && gm->m_levelFinished) break;
    }
    if (gm) {
      r.won = gm->LevelWon();
      Hero* hero = gm->m_hero.get();
      r.lost = hero && hero->m_dead;
      r.gold = gm->m_gold;
    }
    r.gameTime = Time::NowPrecise() - start;
    r.stats = LevelStats::Current();
    return r;
  }

  const AutoPlayer& Bot() const { return bot_; }

 private:
  double dt_;
  InputService input_;
  AutoPlayer bot_;
};

}  // namespace ts::test
