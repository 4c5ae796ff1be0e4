// Navigation in running scenes: the builder component, agents moving their objects in game
// time, joining and leaving the crowd, rebuilds, copies and scene unloads.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/ViewDetail.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/Navigation.h"
#include "tests/navigation/GridMaze.h"
#include "tests/support/SceneFixture.h"

namespace ts {
namespace {

using test::GridMaze;

// A row of `n` open cells.
GridMaze Corridor(int n) {
  GridMaze m = GridMaze::Closed(1, n);
  std::fill(m.eastOpen.begin(), m.eastOpen.end(), 1);
  return m;
}

class NavigationScene : public test::SceneFixture {
 protected:
  // Loads a scene with a "Maze" object holding the builder and one agent per start point. With
  // `build`, the mesh is built over `maze` while the scene is made (as a level does).
  Scene& LoadMaze(const GridMaze& maze, std::vector<Vec3> starts, bool build = true) {
    Scene& s = Load([&, starts, build](Scene& scene) {
      surface = scene.CreateObject("Maze")->AddComponent<NavMeshSurface>();
      for (size_t i = 0; i < starts.size(); ++i) {
        GameObject* g = scene.CreateObject("Agent" + std::to_string(i));
        g->transform().SetPosition(starts[i]);
        agents.push_back(g->AddComponent<NavMeshAgent>());
      }
      if (build) surface->BuildNavMesh(maze.Geometry());
    });
    return s;
  }
  Navigation& Nav() { return SceneManager::Active()->System<Navigation>(); }
  void TearDown() override {
    Time::SetTimeScale(1);
    SceneFixture::TearDown();
  }

  NavMeshSurface* surface = nullptr;
  std::vector<NavMeshAgent*> agents;
};

TEST_F(NavigationScene, AgentsMoveTheirObjectsInGameTimeAndTurnTowardsTheirWay) {
  const GridMaze maze = Corridor(4);
  LoadMaze(maze, {maze.CellCenter(0, 0) + Vec3{0, 0.3f, 0}});
  NavMeshAgent& agent = *agents[0];
  agent.baseOffset = 0.25f;
  Transform& t = agent.transform();
  Frames(1);
  EXPECT_NEAR(t.Position().y, 0.25f, 0.12f) << "stands on the mesh at its base offset";
  ASSERT_TRUE(agent.SetDestination(maze.CellCenter(0, 3)));
  EXPECT_TRUE(agent.PathPending());
  Frames(60);
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_GT(t.Position().x, 2.0f);
  EXPECT_NEAR(t.Position().y, 0.25f, 0.12f);
  EXPECT_GT(Dot(t.Forward(), Vec3::Right()), 0.95f) << "turned from +z to its way along +x";

  // Paused: nothing moves, nothing changes.
  Time::SetTimeScale(0);
  const Vec3 held = t.Position();
  const float remaining = agent.RemainingDistance();
  Frames(60);
  EXPECT_EQ(t.Position(), held);
  EXPECT_EQ(agent.RemainingDistance(), remaining);

  // Settings changed from game code apply from the next frame.
  Time::SetTimeScale(1);
  agent.speed = 1.0f;
  Frames(60);
  EXPECT_GT(t.Position().x, held.x + 0.5f);
  EXPECT_LE(agent.Velocity().Length(), 1.01f);

  // Stop and resume.
  agent.Stop();
  Frames(1);
  const Vec3 stopped = t.Position();
  Frames(30);
  EXPECT_EQ(t.Position(), stopped);
  agent.Resume();
  agent.speed = 6.0f;
  RunFor(8);
  EXPECT_LE(agent.RemainingDistance(), agent.stoppingDistance);
  EXPECT_LT(Distance(t.Position() - Vec3{0, 0.25f, 0}, maze.CellCenter(0, 3)), 0.2f);
}

TEST_F(NavigationScene, AnAgentOnADisabledObjectOrDisabledItselfLeavesTheCrowd) {
  const GridMaze maze = Corridor(4);
  LoadMaze(maze, {maze.CellCenter(0, 0), maze.CellCenter(0, 1)});
  Frames(1);
  ASSERT_EQ(Nav().AgentCount(), 2);
  for (int way = 0; way < 2; ++way) {
    NavMeshAgent& agent = *agents[0];
    agent.SetDestination(maze.CellCenter(0, 3));
    Frames(20);
    if (way == 0)
      agent.gameObject()->SetActive(false);
    else
      agent.SetEnabled(false);
    EXPECT_EQ(Nav().AgentCount(), 1) << way;
    EXPECT_FALSE(agent.InCrowd());
    EXPECT_EQ(agent.Velocity(), Vec3{});
    const Vec3 left = agent.transform().Position();
    Frames(30);
    EXPECT_EQ(agent.transform().Position(), left) << way;
    // Back in: it goes on to the destination it had.
    if (way == 0)
      agent.gameObject()->SetActive(true);
    else
      agent.SetEnabled(true);
    EXPECT_EQ(Nav().AgentCount(), 2);
    Frames(30);
    EXPECT_GT(agent.transform().Position().x, left.x + 0.5f) << way;
    agent.Warp(maze.CellCenter(0, 0));
  }
}

TEST_F(NavigationScene, AgentsWaitForTheFirstBuildAndKeepWalkingAcrossARebuild) {
  // Two rows; the wall between (0,0) and (0,1) starts closed, so the way from (0,0) to (0,2)
  // goes round through the row above.
  GridMaze maze = GridMaze::Closed(2, 3);
  maze.northOpen[0] = maze.eastOpen[3] = maze.eastOpen[4] = maze.northOpen[2] = 1;
  maze.eastOpen[1] = 1;
  LoadMaze(maze, {maze.CellCenter(0, 0)}, /*build=*/false);
  NavMeshAgent& agent = *agents[0];
  Frames(5);
  EXPECT_TRUE(agent.InCrowd());
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.SetDestination(maze.CellCenter(0, 2)));
  EXPECT_TRUE(agent.PathPending());
  EXPECT_EQ(agent.RemainingDistance(), NavCrowd::kInfinity);
  Frames(5);
  EXPECT_EQ(agent.transform().Position(), maze.CellCenter(0, 0));

  ASSERT_TRUE(surface->BuildNavMesh(maze.Geometry()));
  EXPECT_TRUE(agent.IsOnNavMesh());
  Frames(30);
  EXPECT_GT(agent.RemainingDistance(), 2.5f * maze.cell);
  const Vec3 walking = agent.transform().Position();

  maze.eastOpen[0] = 1;
  ASSERT_TRUE(surface->BuildNavMesh(maze.Geometry()));
  EXPECT_EQ(Nav().AgentCount(), 1);
  Frames(2);
  EXPECT_LT(agent.RemainingDistance(), 2.1f * maze.cell);
  EXPECT_GT(agent.Velocity().Length(), 1.0f);
  RunFor(6);
  EXPECT_LT(Distance(agent.transform().Position(), maze.CellCenter(0, 2)), 0.2f);
  EXPECT_GT(Distance(walking, maze.CellCenter(0, 0)), 0.3f);

  // A failed build (bad settings) keeps the mesh the agents walk on.
  surface->cellSize = 0;
  {
    Log::Capture log;
    EXPECT_FALSE(surface->BuildNavMesh(maze.Geometry()));
    EXPECT_TRUE(log.Contains("cellSize", LogLevel::Error));
  }
  EXPECT_TRUE(Nav().HasMesh());
  EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavigationScene, MovingTheObjectFromGameCodePutsTheAgentThere) {
  const GridMaze maze = Corridor(4);
  LoadMaze(maze, {maze.CellCenter(0, 0)});
  NavMeshAgent& agent = *agents[0];
  agent.SetDestination(maze.CellCenter(0, 3));
  Frames(10);
  agent.transform().SetPosition(maze.CellCenter(0, 2) + Vec3{0, 1, 0});
  Frames(2);
  EXPECT_NEAR(agent.transform().Position().x, maze.CellCenter(0, 2).x, 0.3f);
  EXPECT_NEAR(agent.transform().Position().y, 0.0f, 0.12f) << "back on the floor";
  EXPECT_LT(agent.RemainingDistance(), 1.2f * maze.cell);
  EXPECT_TRUE(agent.HasDestination());

  EXPECT_FALSE(agent.Warp({100, 0, 0}));
  EXPECT_TRUE(agent.Warp(maze.CellCenter(0, 1)));
  EXPECT_EQ(agent.Velocity(), Vec3{});
  EXPECT_NEAR(agent.transform().Position().x, maze.CellCenter(0, 1).x, 0.01f);
}

TEST_F(NavigationScene, CopiesOfATemplateAgentEachJoinWithTheTemplatesSettings) {
  const GridMaze maze = Corridor(3);
  LoadMaze(maze, {});
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* zombie = store.CreateObject("zombie");
  NavMeshAgent* prototype = zombie->AddComponent<NavMeshAgent>();
  prototype->speed = 1.5f;
  prototype->stoppingDistance = 2.0f;

  NavMeshAgent* a = GameObject::Instantiate(prototype, maze.CellCenter(0, 0), Quat::Identity());
  NavMeshAgent* b = GameObject::Instantiate(prototype, maze.CellCenter(0, 1), Quat::Identity());
  EXPECT_FALSE(prototype->InCrowd());
  ASSERT_EQ(Nav().AgentCount(), 2);
  EXPECT_EQ(b->speed, 1.5f);
  EXPECT_EQ(b->stoppingDistance, 2.0f);
  a->SetDestination(maze.CellCenter(0, 2));
  Frames(30);
  EXPECT_TRUE(a->HasPath());
  EXPECT_FALSE(b->HasDestination()) << "a copy's runtime state is its own";
  GameObject::Destroy(a->gameObject());
  Frames(1);
  EXPECT_EQ(Nav().AgentCount(), 1);
}

TEST_F(NavigationScene, QueriesActOnTheActiveScenesMesh) {
  NavMeshPath path;
  NavMeshHit hit;
  EXPECT_FALSE(Navigation::CalculatePath({0, 0, 0}, {1, 0, 1}, path));  // no scene yet
  const GridMaze maze = Corridor(3);
  LoadMaze(maze, {}, /*build=*/false);
  EXPECT_FALSE(Navigation::SamplePosition({0, 0, 0}, hit, 1.0f));  // no mesh yet
  surface->BuildNavMesh(maze.Geometry());
  ASSERT_TRUE(Navigation::CalculatePath(maze.CellCenter(0, 0), maze.CellCenter(0, 2), path));
  EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
  EXPECT_TRUE(Navigation::SamplePosition({0, 2, 0}, hit, 2.5f));
  EXPECT_TRUE(Navigation::Raycast(maze.CellCenter(0, 0), {0, 0, 10}, hit));
}

TEST_F(NavigationScene, UnloadingLeavesNothingBehindAndSurvivorsGoOnInTheirNewScene) {
  const GridMaze maze = Corridor(3);
  LoadMaze(maze, {maze.CellCenter(0, 0), maze.CellCenter(0, 1), maze.CellCenter(0, 2)});
  agents[0]->SetDestination(maze.CellCenter(0, 2));
  // One survivor moved some frames before the load, one right before it.
  GameObject::DontDestroyOnLoad(agents[1]->gameObject());
  Frames(10);
  GameObject::DontDestroyOnLoad(agents[2]->gameObject());
  std::vector<Ref<NavMeshAgent>> survivors{agents[1], agents[2]};
  SceneManager::Register(98, "Next", [](Scene& s) { s.CreateObject("empty"); });
  SceneManager::LoadScene(98);
  Frames(10);
  Navigation* kept = SceneManager::Persistent().FindSystem<Navigation>();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->AgentCount(), 2);
  for (auto& s : survivors) {
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->InCrowd());
    EXPECT_FALSE(s->IsOnNavMesh()) << "the level's mesh went with the level";
  }
  SceneManager::LoadScene(kTestScene);  // and back into a level: no trace of the old one
  Frames(2);
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

// The crowd's level of detail follows the scene's published view, with no game code setting it.
TEST_F(NavigationScene, AgentsOutOfThePublishedViewStepNowAndThen) {
  const GridMaze maze = Corridor(4);
  LoadMaze(maze, {maze.CellCenter(0, 0), maze.CellCenter(0, 3)});
  for (NavMeshAgent* a : agents) ASSERT_TRUE(a->SetDestination(maze.CellCenter(0, 2)));
  Frames(10);
  EXPECT_EQ(Nav().Crowd().SlowAgentCount(), 0) << "no view published: everyone in full";

  // A camera high above, looking up into the sky: nobody in sight.
  auto publish = [&](Vec3 eye, Vec3 target) {
    const Quat rotation = Quat::LookRotation(target - eye, Vec3{0, 0, 1});
    const Mat4 vp = Mat4::Perspective(60, 16.0f / 9, 0.5f, 200) *
                    Mat4::LookAt(eye, target, Vec3{0, 0, 1});
    SceneManager::Active()->System<ViewDetail>().Publish(CameraView(eye, rotation, 60, vp, 200));
  };
  publish({0, 100, 0}, {0, 200, 0});
  Frames(10);
  EXPECT_EQ(Nav().Crowd().SlowAgentCount(), 2);

  // Looking down at the corridor: both in sight again.
  const Vec3 middle = maze.CellCenter(0, 1);
  publish(middle + Vec3{0, 12, -6}, middle);
  Frames(2);
  EXPECT_EQ(Nav().Crowd().SlowAgentCount(), 0);
}

}  // namespace
}  // namespace ts
