// The builder over a hierarchy of colliders: which colliders count, a maze of floor and wall
// boxes walked end to end, and the speed path for boxes agreeing with their triangles.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/navigation/GridMaze.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

using test::GridMaze;

// A box collider object placed by `b` in `parent`'s space. Boxes longer in z than in x are made
// as x-long boxes turned a quarter about the vertical, so turned colliders are built too.
GameObject* AddBox(Scene& s, Transform* parent, const GridMaze::Box& b, const char* tag) {
  GameObject* g = s.CreateObject(tag, parent);
  g->SetTag(tag);
  g->transform().SetLocalPosition(b.center);
  Vec3 size = b.half * 2.0f;
  if (b.half.z > b.half.x) {
    g->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    size = {size.z, size.y, size.x};
  }
  g->AddComponent<BoxCollider>()->size = size;
  return g;
}

void AddMaze(Scene& s, Transform* root, const GridMaze& maze) {
  for (const auto& b : maze.Floors()) AddBox(s, root, b, "Floor");
  for (const auto& b : maze.Walls()) AddBox(s, root, b, "Wall");
}

class NavMeshSurfaceScene : public test::SceneFixture {
 protected:
  NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshSurfaceScene, AnAgentWalksAMazeOfBoxCollidersToEveryCellWithoutTouchingAWall) {
  const GridMaze maze = GridMaze::Perfect(4, 4, 11);
  NavMeshAgent* agent = nullptr;
  Load([&](Scene& s) {
    GameObject* root = s.CreateObject("Maze");
    surface = root->AddComponent<NavMeshSurface>();
    AddMaze(s, &root->transform(), maze);
    GameObject* hero = s.CreateObject("Hero");
    agent = hero->AddComponent<NavMeshAgent>();
    agent->speed = 6;
    agent->stoppingDistance = 0.3f;
    hero->AddComponent<CapsuleCollider>();
    ASSERT_TRUE(surface->BuildNavMesh());
  });
  for (int r = 0; r < maze.rows; ++r)
    for (int c = 0; c < maze.cols; ++c) {
      NavMeshPath path;
      ASSERT_TRUE(Navigation::CalculatePath(maze.CellCenter(0, 0), maze.CellCenter(r, c), path));
      EXPECT_EQ(path.status, NavMeshPathStatus::Complete) << r << "," << c;
    }

  // Sent to the far corner, and back: every frame's position keeps off every wall.
  const auto walls = maze.Walls();
  float closest = 1e9f;
  for (Vec3 goal : {maze.CellCenter(3, 3), maze.CellCenter(0, 0)}) {
    ASSERT_TRUE(agent->SetDestination(goal));
    for (int frame = 0; frame < 60 * 40; ++frame) {
      Frames(1);
      for (const auto& w : walls)
        closest = std::min(closest, w.Distance2D(agent->transform().Position()));
      if (!agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance) break;
    }
    EXPECT_LE(agent->RemainingDistance(), agent->stoppingDistance);
    EXPECT_LT(Distance(agent->transform().Position(), goal), agent->stoppingDistance + 0.1f);
  }
  EXPECT_GE(closest, 0.3f);
}

TEST_F(NavMeshSurfaceScene, OnlyEnabledSolidLevelCollidersInTheHierarchyBlock) {
  // A corridor of three cells; a block filling the middle cell's width, made in the way the
  // case names, decides whether the far cell can be reached.
  GridMaze corridor = GridMaze::Closed(1, 3);
  std::fill(corridor.eastOpen.begin(), corridor.eastOpen.end(), 1);
  const GridMaze::Box block{corridor.CellCenter(0, 1) + Vec3{0, 1.5f, 0}, {1, 1.5f, 3.5f}};
  struct Case {
    const char* name;
    std::function<void(GameObject* block, Scene& s)> make;
    bool blocks;
  };
  const int hidden = 7;
  Case cases[] = {
      {"a plain box", [](GameObject*, Scene&) {}, true},
      {"a trigger", [](GameObject* b, Scene&) { b->GetComponent<BoxCollider>()->isTrigger = true; },
       false},
      {"a switched-off collider",
       [](GameObject* b, Scene&) { b->GetComponent<BoxCollider>()->SetEnabled(false); }, false},
      {"an inactive object", [](GameObject* b, Scene&) { b->SetActive(false); }, false},
      {"an agent's body", [](GameObject* b, Scene&) { b->AddComponent<NavMeshAgent>(); }, false},
      {"outside the hierarchy", [](GameObject* b, Scene&) { b->transform().SetParent(nullptr); },
       false},
      {"a layer left out", [&](GameObject* b, Scene&) { b->SetLayer(hidden); }, false},
  };
  for (const Case& c : cases) {
    Load([&](Scene& s) {
      GameObject* root = s.CreateObject("Maze");
      surface = root->AddComponent<NavMeshSurface>();
      surface->layerMask = ~(1 << hidden);
      AddMaze(s, &root->transform(), corridor);
      c.make(AddBox(s, &root->transform(), block, "Block"), s);
      surface->BuildNavMesh();
    });
    NavMeshPath path;
    Navigation::CalculatePath(corridor.CellCenter(0, 0), corridor.CellCenter(0, 2), path);
    EXPECT_EQ(path.status == NavMeshPathStatus::Complete, !c.blocks) << c.name;
  }
}

TEST_F(NavMeshSurfaceScene, BoxesBuildTheSameWalkableFloorAsTheirTriangles) {
  // A scaled, turned parent: boxes get their world size and turn from the whole hierarchy.
  const GridMaze maze = GridMaze::Perfect(3, 3, 2);
  Load([&](Scene& s) {
    GameObject* root = s.CreateObject("Maze");
    root->transform().SetLocalScale({1.5f, 1, 1.5f});
    root->transform().SetRotation(Quat::Euler(0, 30, 0));
    root->transform().SetPosition({4, 0, -2});
    surface = root->AddComponent<NavMeshSurface>();
    GameObject* inner = s.CreateObject("Inner", &root->transform());
    AddMaze(s, &inner->transform(), maze);
  });
  NavMeshGeometry boxes;
  surface->CollectGeometry(boxes);
  EXPECT_EQ(boxes.TriangleCount(), 0u);
  NavMeshGeometry triangles;
  for (BoxCollider* b : surface->gameObject()->GetComponentsInChildren<BoxCollider>()) {
    std::vector<Vec3> v;
    std::vector<int> i;
    b->AppendWorldTriangles(v, i);
    triangles.AddTriangles(v, i);
  }
  auto a = NavMesh::Build(boxes, surface->Settings());
  auto b = NavMesh::Build(triangles, surface->Settings());
  ASSERT_GT(a->PolygonCount(), 0);
  ASSERT_GT(b->PolygonCount(), 0);
  // The same floor: every cell centre lies on both, and paths between them have about the same
  // length.
  const Transform& inner = surface->transform().GetChild(0)->gameObject()->transform();
  for (int r = 0; r < maze.rows; ++r)
    for (int c = 0; c < maze.cols; ++c) {
      const Vec3 from = inner.TransformPoint(maze.CellCenter(0, 0));
      const Vec3 to = inner.TransformPoint(maze.CellCenter(r, c));
      NavMeshPath pa, pb;
      ASSERT_EQ(a->FindPath(from, to, pa), NavMeshPathStatus::Complete) << r << "," << c;
      ASSERT_EQ(b->FindPath(from, to, pb), NavMeshPathStatus::Complete) << r << "," << c;
      EXPECT_NEAR(pa.Length(), pb.Length(), 0.05f * pb.Length() + 0.5f) << r << "," << c;
    }
}

}  // namespace
}  // namespace ts
