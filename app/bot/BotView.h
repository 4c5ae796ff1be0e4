#pragma once
// What the bot sees of the level at one moment, read from the active scene the way a player
// reads the screen: the hero, the zombies and tombs on screen (and whether the hero has a clear
// line to them), and the HUD's counters. It also answers where on the screen a tap would land
// on a given floor point or enemy, checked with the same ray the game casts for a press, so the
// bot only taps where the tap will do what it means.
//
// A view lives for one decision: it holds plain pointers that are only valid in that frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class Camera;
class GameManager;
class GameObject;
class Hero;
class LevelManager;

class BotView {
 public:
  struct Thing {
    GameObject* object = nullptr;
    Vec3 position;
    float distance = 0;  // straight-line distance from the hero
    bool onScreen = false;
    bool inSight = false;  // the hero's sight line meets an enemy or tomb first
  };

  // Reads the active scene; false when no level is being played (no level controller, hero
  // or main camera).
  bool Capture();

  GameManager* gm = nullptr;
  LevelManager* lm = nullptr;
  Hero* hero = nullptr;
  Camera* camera = nullptr;
  Vec3 heroPosition;
  // Living zombies and standing tombs on screen.
  std::vector<Thing> zombies;
  std::vector<Thing> tombs;

  // Whether the world point projects inside the screen, `marginPx` pixels from its edges.
  bool OnScreen(Vec3 world, float marginPx = 0) const;
  // The screen point of a floor point, when a press there would walk the hero to it.
  std::optional<Vec2> FloorTap(Vec3 world) const;
  // A screen point that presses this zombie's tap target or this tomb, if one is in view.
  std::optional<Vec2> TargetTap(const GameObject& enemyOrTomb) const;
  // The hero's sight line toward the object's aim point, as the hero tests it before aiming.
  bool HeroCanSee(const GameObject& enemyOrTomb) const;
  // Whether the HUD's powerup wait bars are still running down after a use.
  bool PowerupsWaiting() const;
  // The object the hero is aiming at, if any.
  GameObject* CurrentTarget() const;

 private:
  // The collider a press must hit to pick the object: a zombie's tap target or the tomb.
  static GameObject* TapObject(const GameObject& enemyOrTomb);
  std::optional<Vec2> ScreenPoint(Vec3 world, float marginPx) const;
};

}  // namespace ts
