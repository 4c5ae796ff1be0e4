#pragma once
// The arena of a boss fight: a square walled yard with cover (pillars and broken walls that
// block bullets and sight lines, so line of sight matters), its navigation mesh, braziers at the
// corners, moss on the ground and dead trees beyond the walls, dressed by BossArenaLook in the
// boss's world. The hero starts at the south wall and the boss, still asleep, at the north one;
// the boss teleports within the open ground inside the walls.
#include "enemies/Boss.h"
#include "platform/core/Math.h"

namespace ts {

class GameManager;
class GameObject;
class Scene;

class BossArena {
 public:
  static constexpr float HALF_SIZE = 21.0f;  // the floor inside the walls runs ±HALF_SIZE
  static constexpr float WALL_HEIGHT = 3.0f;
  static constexpr Vec3 HERO_START{0, 0, -16};
  static constexpr Vec3 BOSS_START{0, 0, 14};
  // Where teleports land: the open ground, clear of the walls by more than the boss's width.
  static constexpr Boss::ZoneBounds TELEPORT_ZONE{{0, 0, 0}, {17, 0, 17}};

  // Builds the arena (root "Arena", with its navigation mesh built) and the boss into `scene`,
  // places the hero at the start and returns the boss. The level controller must exist already.
  static Boss* Build(Scene& scene, GameManager& gm);
  // The arena alone (root "Arena", navigation mesh built); returns the root.
  static GameObject* BuildArena(Scene& scene);
};

}  // namespace ts
