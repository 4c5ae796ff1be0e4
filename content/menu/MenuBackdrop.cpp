/*
 * Builds the small maze behind the menu and then carries the object it sits on round it in a
 * circle. Start spawns the maze, gives it the materials of the chosen world, adds the zombies and
 * works out centre_; Update circles that point, turning angle_ a little each frame.
 */
#include "content/menu/MenuBackdrop.h"

#include <cmath>
#include <numbers>
#include <string>

#include "content/maze/MazeLayout.h"
#include "content/maze/WorldsTable.h"
#include "content/models/ZombieAnimations.h"
#include "content/models/ZombieModel.h"
#include "maze/MazeSpawner.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

void MenuBackdrop::Start() {
  GameObject* maze = m_maze.get();
  MazeSpawner* spawner = maze ? maze->GetComponent<MazeSpawner>() : nullptr;
  Scene* scene = GetScene();
  if (!spawner || !scene) return;
  // SpawnMaze works from these fields, so they have to be set before it is called.
  spawner->Rows = SIDE;
  spawner->Columns = SIDE;
  spawner->m_numWallsToDelete = 4;
  spawner->EnemySpawnerPrefab = nullptr;  // tombs belong to levels
  spawner->SpawnMaze();
  // Done after the spawn because the pieces are found by tag. Without a table, or an entry for
  // `level`, they keep the materials they came with.
  if (auto table = WorldsTable::Default())
    if (const WorldMazeConfig* world = table->ForLevel(level)) {
      for (GameObject* g : scene->FindWithTag("Wall"))
        if (MeshRenderer* r = g->GetComponent<MeshRenderer>()) r->SetMaterial(world->wallMaterial);
      for (GameObject* g : scene->FindWithTag("Floor"))
        if (MeshRenderer* r = g->GetComponent<MeshRenderer>()) r->SetMaterial(world->floorMaterial);
    }
  const float pitch = MazeLayout::kCellSize + MazeSpawner::kGap;
  // Cells lie at 0 to SIDE - 1 pitches from the origin, so with SIDE = 7 the middle is 3 pitches
  // along both axes.
  const float middle = static_cast<float>(SIDE - 1) * pitch / 2;
  centre_ = {middle, 0, middle};

  // A few zombies idling in cells near the middle, each facing its own way.
  for (int i = 0; i < ZOMBIES; ++i) {
    // Starting at 1 keeps the zombies out of the first row and column. Each draw is independent,
    // so two may share a cell; the random offset then sets them apart.
    const int row = Random::Range(1, SIDE - 1), column = Random::Range(1, SIDE - 1);
    GameObject* z = scene->CreateObject("IdleZombie" + std::to_string(i + 1));
    z->transform().SetPosition({static_cast<float>(column) * pitch + Random::Range(-1.5f, 1.5f), 0,
                                static_cast<float>(row) * pitch + Random::Range(-1.5f, 1.5f)});
    z->transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
    ZombieModel::Build(*scene, &z->transform(), Random::Range(0, ZombieModel::kVariantCount));
    auto* animator = z->AddComponent<Animator>();
    animator->controller = ZombieAnimations::Controller();
    animator->SetBool("idle", true);
    // Slightly different speeds keep the idle motions from running in step.
    animator->speed = Random::Range(0.8f, 1.2f);
  }
  // Puts the rig in its place on the circle at once, now that centre_ is known.
  Update();
}

void MenuBackdrop::Update() {
  // Real time: the menu turns the same whatever time scale a level left behind.
  angle_ += degreesPerSecond * Time::UnscaledDeltaTime();
  // One subtraction is enough while a frame turns less than a full circle; at 4 degrees a second a
  // round takes 90 seconds.
  if (angle_ >= 360) angle_ -= 360;
  const float a = angle_ * std::numbers::pi_v<float> / 180;
  transform().SetPosition(centre_ + Vec3{std::cos(a) * radius, height, std::sin(a) * radius});
  // Must follow the move, since the direction depends on the new position. From height 20 and
  // radius 27 to a point 2 above the floor, the view drops 18 over 27, about 34 degrees.
  transform().LookAt(centre_ + Vec3{0, 2, 0});
}

void MenuBackdrop::Reflect(Fields& f) {
  f("m_maze", m_maze);
  f("level", level);
  f("radius", radius);
  f("height", height);
  f("degreesPerSecond", degreesPerSecond);
}

}  // namespace ts
