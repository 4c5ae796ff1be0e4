#pragma once
// The rolling-ball scene (`--scene ball`): a maze built by the maze generators with a gold coin
// in every cell, the ball on the first cell and the camera that trails it. Arrow keys or WASD
// roll the ball, Space jumps; on a touch screen the on-screen stick and jump button do the same.
//
//   TouchControls  the stick and the jump button (shown on a touch screen only)
//   BallCourse   builds the maze and the coins at creation, puts the ball on its start
//   Ball         RollerBall, Rigidbody, SphereCollider, AudioSource; the ball model
//   MainCamera   moved by the ball every physics step
//   CoinCount    the coins collected and placed, top left
namespace ts {

class Scene;

class BallScene {
 public:
  // Its number with the scene manager, after the game's four scenes.
  static constexpr int INDEX = 4;
  static constexpr const char* NAME = "RollerBall";
  static constexpr const char* BALL_NAME = "Ball";

  static void Build(Scene& scene);
};

}  // namespace ts
