#pragma once
// The rolling-ball scene's course: at its creation it has the maze object build a maze with the
// maze generators (no tombs), stands a spinning coin tagged "Coin" in every cell but the
// ball's starting cell, and puts the ball on that cell. The maze object must come before this
// component's object in the scene, so that it has taken its containers when this one builds.
#include "platform/core/Component.h"

namespace ts {

class MazeSpawner;
class RollerBall;

class BallCourse : public Component {
  TS_COMPONENT(BallCourse)

 public:
  static constexpr const char* COINS_NAME = "Coins";
  static constexpr float COIN_HEIGHT = 0.7f;
  static constexpr float COIN_SCALE = 1.8f;
  // A trigger this large around each coin: touching it collects the coin.
  static constexpr float COIN_REACH = 0.55f;

  Ref<MazeSpawner> m_maze;
  Ref<RollerBall> m_ball;
  int Rows = 5;
  int Columns = 5;
  int WallsToKnockOut = 4;  // a few loops, so the course has more than one way round

  void Awake() override;
  void Reflect(Fields& f) override;

  // Coins placed by the build, and those still standing.
  int CoinsPlaced() const { return coinsPlaced_; }
  int CoinsLeft() const;

  // A coin of the course at `position` under `parent`.
  static GameObject* MakeCoin(Scene& scene, Transform* parent, Vec3 position);

 private:
  Ref<GameObject> coins_;
  int coinsPlaced_ = 0;
};

}  // namespace ts
