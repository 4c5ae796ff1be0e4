/*
 * Builds the course in Awake: it hands its settings to the maze object, has it spawn the maze,
 * fills the cells with coins and sets the ball on cell (0, 0). The coins hang under one container,
 * which CoinsLeft counts afresh on request, while coinsPlaced_ keeps the number built.
 */
#include "content/ball/BallCourse.h"

#include "content/ball/BallModels.h"
#include "content/ball/CoinSpinner.h"
#include "content/ui/CoinModels.h"
#include "maze/MazeSpawner.h"
#include "maze/RollerBall.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

GameObject* BallCourse::MakeCoin(Scene& scene, Transform* parent, Vec3 position) {
  GameObject* coin = scene.CreateObject("Coin", parent);
  coin->SetTag("Coin");
  coin->transform().SetPosition(position);
  coin->transform().SetRotation(Quat::Euler(0, Random::Range(0.0f, 360.0f), 0));
  auto* trigger = coin->AddComponent<SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = COIN_REACH;
  // The game's gold coin, scaled up to read from the ball's camera.
  GameObject* model = scene.CreateObject("Model", &coin->transform());
  // Only the child is scaled, so the trigger on the coin's root keeps its radius.
  model->transform().SetLocalScale(Vec3::One() * COIN_SCALE);
  auto* r = model->AddComponent<MeshRenderer>(CoinModels::Mesh(), CoinModels::GoldMaterial());
  r->castShadows = false;
  coin->AddComponent<CoinSpinner>();
  return coin;
}

void BallCourse::Awake() {
  MazeSpawner* maze = m_maze.get();
  Scene* scene = GetScene();
  // Without a maze or a scene nothing is built, and both coin counts stay 0.
  if (!maze || !scene) return;
  // The settings must be in place before SpawnMaze runs.
  maze->Rows = Rows;
  maze->Columns = Columns;
  maze->m_numWallsToDelete = WallsToKnockOut;
  maze->EnemySpawnerPrefab = nullptr;
  maze->SpawnMaze();
  if (!maze->MazeGenerator()) return;

  GameObject* coins = scene->CreateObject(COINS_NAME, &transform());
  coins_ = coins;
  for (int row = 0; row < maze->Rows; ++row)
    for (int column = 0; column < maze->Columns; ++column) {
      // With the default 5 × 5 cells this leaves 24 coins.
      if (row == 0 && column == 0) continue;  // the ball starts here
      MakeCoin(*scene, &coins->transform(), maze->CellCenter(row, column) + Vec3{0, COIN_HEIGHT, 0});
      ++coinsPlaced_;
    }
  if (RollerBall* ball = m_ball.get()) {
    // Resting on the floor: the first contact is silent.
    ball->transform().SetPosition(maze->CellCenter(0, 0) + Vec3{0, BallModels::BALL_RADIUS, 0});
  }
}

int BallCourse::CoinsLeft() const {
  const GameObject* coins = coins_.get();
  if (!coins) return 0;
  int n = 0;
  for (int i = 0; i < coins->transform().ChildCount(); ++i) {
    const GameObject* c = coins->GetChild(i);
    // A coin that is switched off or marked destroyed can still be a child of the container, so
    // the child count alone would be too high.
    if (c && c->ActiveSelf() && !c->IsDestroyed()) ++n;
  }
  return n;
}

void BallCourse::Reflect(Fields& f) {
  f("m_maze", m_maze);
  f("m_ball", m_ball);
  f("Rows", Rows);
  f("Columns", Columns);
  f("WallsToKnockOut", WallsToKnockOut);
}

}  // namespace ts
