#pragma once
// The bot behind `--autoplay` when a run starts in the main menu: it plays the whole game the
// way a person would, only by taps on the buttons it sees, and leaves the levels themselves to
// the level bot (AutoPlayer). In the menu it presses Start (the tutorial on a fresh store, the
// saved level afterwards) or, in the world select, the highest world offered. On the level-won
// panel it visits the store once, buys the best weapon it can afford (and a medkit or a
// grenade when it holds none and has gold to spare), carries the best weapon it owns, and goes
// on to the next level. On the game-over panel it watches a rewarded video when one is ready,
// else restarts for gold. After level 50's closing text it taps back to the menu and stops.
//
// It counts what happened over the run (not in the store) for the report and for balancing.
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace ts {

class GameManager;

class CampaignBot : public EngineService {
 public:
  struct Stats {
    int levelsPlayed = 0;  // level scenes started (the tutorial and restarts included)
    int levelsWon = 0;
    int levelsLost = 0;
    int restarts = 0;      // restarts from the game-over panel
    int highestLevel = 0;  // highest level number started (0: none yet)
    long long goldEarned = 0;
    long long goldSpent = 0;
    std::vector<std::string> purchases;  // what was bought, in order ("Weapon2", "Medkit", ...)
    bool finished = false;               // the closing text led back to the menu
    // One line per level scene played: level, won or lost, game time, gold at its end.
    struct Level {
      int level = 0;
      bool tutorial = false;
      bool won = false;
      bool lost = false;
      double gameTime = 0;
      double realTime = 0;  // real time (s) since start-up when it ended
      int gold = 0;
    };
    std::vector<Level> levels;
  };

  void BeginFrame() override;
  const Stats& GetStats() const { return stats_; }
  // The bot of this run, or nullptr when there is none.
  static const CampaignBot* Active() { return active_; }

  CampaignBot();
  ~CampaignBot() override;
  CampaignBot(const CampaignBot&) = delete;
  CampaignBot& operator=(const CampaignBot&) = delete;

 private:
  void Track(GameManager* gm);
  void InMenu();
  void InLevel(GameManager& gm);
  bool Store(GameManager& gm);
  bool Press(const std::string& path);
  void Tap(Vec2 screen);

  Stats stats_;
  double nextDecision_ = 0;
  int load_ = -1;
  int storeVisitLoad_ = -1;
  const GameManager* tracked_ = nullptr;
  int lastGold_ = 0;
  bool levelOpen_ = false;
  bool sawEndGame_ = false;
  std::string pendingPurchase_;
  int goldBeforePurchase_ = 0;
  static CampaignBot* active_;
};

}  // namespace ts
