#pragma once
// The bot behind `--autoplay`: plays the level in view the way a person would, only through the
// input layer. It looks at what the screen shows (BotView), remembers where it has been and
// which tombs it has seen (BotMemory), and at a human rate taps the floor to walk, or taps a
// zombie or tomb in sight to make it the hero's target; the hero then aims and fires by itself.
// It explores the maze, keeps its distance from zombies, and goes for the next tomb after each
// kill. The consumables the player holds it uses through their HUD buttons (pressed where the
// button is on the screen): a medkit on the last heart, drugs or a grenade when a crowd closes
// in. It never presses a key (the debug keys F, G, H and J included) and never changes the
// game's state itself; navigation queries are used only to plan where to tap.
//
// Register it with the Engine after the input service, so its taps land in the frame's fresh
// input.
#include <optional>
#include <vector>

#include "app/bot/BossBot.h"
#include "app/bot/BotMemory.h"
#include "app/bot/BotView.h"
#include "platform/core/EngineService.h"
#include "platform/core/Math.h"

namespace ts {

class GameObject;

class AutoPlayer : public EngineService {
 public:
  struct Settings {
    double decisionPeriod = 0.25;      // real seconds between decisions; one tap at most each
    double startDelay = 0.5;           // real seconds of looking before the first tap of a level
    float dangerDistance = 2.8f;       // a zombie this far (walking) makes the hero back off
    float zombieFirstDistance = 8.0f;  // zombies this close (walking) are shot before tombs
    float farZombieDistance = 14.0f;   // farther zombies are left alone while tombs are known
    float sightRange = 16.0f;          // zombies farther than this are left out of the plans
    float reloadMargin = 1.2f;         // added to dangerDistance while the gun is reloading
    float lastHeartMargin = 0.5f;      // added to dangerDistance with one heart left
    float crowdDistance = 5.0f;        // this many zombies (crowdSize) this close: back off
    int crowdSize = 3;
    float deadEndPenalty = 8.0f;   // how much a dead end counts against a place to back off to
    float engageDistance = 11.0f;  // a target in sight farther than this is closed in on
    float walkAhead = 9.0f;        // how far along its path one walking tap goes
    float powerupCrowdDistance = 7.0f;  // this many zombies (crowdSize) this close: a powerup
    float grenadeMinDistance = 3.0f;    // a grenade is thrown at a crowd no nearer than this
    double pushAfter = 15.0;       // real seconds without a fallen tomb before the hero pushes on
  };

  AutoPlayer() = default;
  explicit AutoPlayer(const Settings& settings) : settings_(settings) {}

  void BeginFrame() override;

  // Taps made since start-up, and decisions taken.
  long long Taps() const { return taps_; }
  long long Decisions() const { return decisions_; }

 private:
  // A destination the bot is walking toward, and how the walk goes.
  struct Walk {
    Vec3 goal;    // where the bot wants to end up
    Vec3 tapped;  // the floor point of the last walking tap
    double tappedAt = 0;
    Vec3 progressAt;  // hero position at the last check of progress
    double progressTime = 0;
    int place = -1;  // index of the memory place walked to, or -1
  };

  void StartLevel(const BotView& view, double now);
  void Decide(BotView& view, double now);
  // Taps the best target in sight if it is not the hero's target already; true if it tapped.
  // Zombies nearer than `zombieFirstDistance` (walking) are shot before tombs.
  bool ChooseTarget(BotView& view, float zombieFirstDistance);
  // Backs off from the zombies in view; true if it tapped.
  bool Retreat(BotView& view, const std::vector<BotView::Thing>& threats, double now);
  // Walks toward `goal` along the navigation mesh; true if it tapped.
  bool WalkToward(BotView& view, Vec3 goal, int place, double now);
  // Where to go when nothing is in sight: a known tomb, else the least recently seen place.
  std::optional<Vec3> ChooseGoal(BotView& view, double now, int& place);
  void Tap(Vec2 screen);
  // Uses a consumable the player holds through its HUD button: a medkit on the last heart,
  // drugs (or else a grenade thrown at it) when a crowd closes in. True if it pressed one.
  bool UsePowerup(const BotView& view, const std::vector<BotView::Thing>& threats);
  // Whether the last few shots at `target` all missed it (its health stayed the same).
  bool ShotsMissing(const GameObject& target);
  // The walkable ground at or next to `position` (a tomb stands off it).
  static Vec3 WalkableNear(Vec3 position);

  Settings settings_;
  BotMemory memory_;
  BossBot boss_;  // plays the boss fights
  int levelLoad_ = -1;
  double nextDecision_ = 0;
  double retreatedAt_ = -1e9;
  std::optional<Walk> walk_;
  // The target being shot at, its health and the shot count when that health was first seen.
  struct Aim {
    const GameObject* target = nullptr;
    float health = 0;
    int shots = 0;
  } aim_;
  // When the last tomb fell (real time), and the count of fallen tombs then.
  double tombFellAt_ = 0;
  int tombsDown_ = 0;
  int tombsLoad_ = -1;
  long long taps_ = 0;
  long long decisions_ = 0;
};

}  // namespace ts
