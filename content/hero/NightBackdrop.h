#pragma once
// The ground beyond the level: dark turf stretching from under the maze into the night, so the
// play field stands in a graveyard rather than floating in the sky. It only shows; it has no
// collider, so a press on it lands on nothing, and the navigation mesh ignores it.
namespace ts {

class GameObject;
class Scene;

class NightBackdrop {
 public:
  static constexpr const char* NAME = "NightBackdrop";
  static constexpr float SIZE = 240.0f;
  // Under the maze's floor tiles, whose tops are at y = 0.
  static constexpr float HEIGHT = -0.05f;
  // The centre: over the middle of the largest maze (11 x 11 cells, 6 units apart).
  static constexpr float CENTER = 30.0f;

  static GameObject* Create(Scene& scene);
};

}  // namespace ts
