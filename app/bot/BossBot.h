#pragma once
// How the autoplay bot fights a boss, as a player would with taps only: it keeps moving from
// one covered spot to the next at a safe range from the boss, shoots the boss whenever it is in
// sight, and turns on the minions and tombs that come close before they can close in. Spots are
// chosen from what the screen shows (the boss, its minions and tombs, the walls) and the
// navigation mesh (where a tap can walk).
#include <functional>
#include <optional>
#include <vector>

#include "app/bot/BotView.h"
#include "platform/core/Math.h"

namespace ts {

class GameObject;

class BossBot {
 public:
  struct Settings {
    float minionFirstDistance = 5.5f;  // minions this close (walking) are shot before the boss
    float tombFirstDistance = 6.0f;    // tombs this close are shot before the boss
    float dangerDistance = 4.0f;       // a minion this close (walking) makes the hero move off
    float bossDanger = 6.0f;           // the boss this close makes the hero move off
    float bestBossRange = 10.0f;       // the range kept from the boss
    double spotTime = 3.0;             // real seconds spent at one spot before the next
    double blindTime = 1.5;            // real seconds without a target in sight before moving
  };

  BossBot() = default;
  explicit BossBot(const Settings& settings) : settings_(settings) {}

  // Forgets the fight (a new scene).
  void Reset();
  // One decision of the bot in a boss fight; taps (at most one) through `tap`.
  void Decide(BotView& view, double now, const std::function<void(Vec2)>& tap);

 private:
  struct Spot {
    Vec3 position;
    Vec2 tap;
    float score;
  };
  void See(const BotView& view, double now);
  bool ChooseTarget(BotView& view, const std::function<void(Vec2)>& tap);
  std::optional<Spot> BestSpot(const BotView& view) const;
  float ThreatDistance(const BotView& view) const;

  Settings settings_;
  // Where the boss was last seen, and when (real time).
  std::optional<Vec3> bossSeen_;
  double bossSeenAt_ = -1e9;
  GameObject* boss_ = nullptr;
  std::vector<BotView::Thing> minions_;  // the living minions on screen, walking distances
  std::optional<Vec3> spot_;             // where the bot is walking or standing
  double spotSince_ = -1e9;
  double sightSince_ = 0;  // last time the hero had a target in sight
};

}  // namespace ts
