// Agents of a crowd on a mesh: walking to a destination around walls, stopping, waiting for a
// mesh, moving onto a rebuilt mesh, growing past the first capacity, stepping out of sight, and
// repeating exactly whatever the memory layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Frustum.h"
#include "platform/navigation/NavCrowd.h"
#include "tests/navigation/GridMaze.h"
#include "tests/support/ReversedHeap.h"

namespace ts {
namespace {

using test::GridMaze;
constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<NavMesh> Build(const GridMaze& maze) {
  return NavMesh::Build(maze.Geometry(), NavMeshBuildSettings{});
}

// Runs the crowd until `done` or `seconds` pass; calls `each` after every step.
template <class Done, class Each>
float RunUntil(NavCrowd& crowd, float seconds, Done done, Each each) {
  float t = 0;
  while (t < seconds && !done()) {
    crowd.Update(kDt);
    t += kDt;
    each();
  }
  return t;
}

TEST(NavCrowd, AnAgentCrossesTheMazeToWithinItsStoppingDistanceWithoutEnteringAWall) {
  const GridMaze maze = GridMaze::Perfect(4, 4, 5);
  NavCrowd crowd(Build(maze));
  NavAgentParams params;
  params.stoppingDistance = 0.5f;
  const int id = crowd.AddAgent(maze.CellCenter(0, 0), params);
  const Vec3 goal = maze.CellCenter(3, 3);
  ASSERT_TRUE(crowd.SetDestination(id, goal));
  // Planned on the next update: until then the distance is unknown.
  EXPECT_TRUE(crowd.PathPending(id));
  EXPECT_EQ(crowd.RemainingDistance(id), NavCrowd::kInfinity);

  const auto walls = maze.Walls();
  float closest = 1e9f, lastRemaining = 1e9f;
  int growths = 0;
  RunUntil(
      crowd, 120, [&] { return crowd.Arrived(id); },
      [&] {
        const Vec3 p = crowd.Position(id);
        for (const auto& w : walls) closest = std::min(closest, w.Distance2D(p));
        EXPECT_NEAR(p.y, 0.0f, 0.15f);
        const float remaining = crowd.RemainingDistance(id);
        if (remaining > lastRemaining + 0.5f) ++growths;
        lastRemaining = remaining;
      });
  ASSERT_TRUE(crowd.Arrived(id));
  EXPECT_EQ(crowd.PathStatus(id), NavMeshPathStatus::Complete);
  EXPECT_LE(crowd.RemainingDistance(id), params.stoppingDistance);
  EXPECT_LE(Distance(crowd.Position(id), goal), params.stoppingDistance + 0.1f);
  EXPECT_GT(Distance(crowd.Position(id), goal), 0.2f);  // it stopped short, as asked
  EXPECT_GE(closest, 0.3f);
  EXPECT_EQ(growths, 0) << "the remaining distance only shrinks on the way";

  // Arrived agents stand.
  const Vec3 standing = crowd.Position(id);
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  EXPECT_LT(Distance(crowd.Position(id), standing), 0.01f);
}

TEST(NavCrowd, StoppedAgentsHaltAtOnceAndWalkOnWhenResumed) {
  const GridMaze maze = GridMaze::Perfect(1, 4, 1);
  NavCrowd crowd(Build(maze));
  const int id = crowd.AddAgent(maze.CellCenter(0, 0), NavAgentParams{});
  crowd.SetDestination(id, maze.CellCenter(0, 3));
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  const float before = crowd.RemainingDistance(id);
  ASSERT_GT(crowd.Velocity(id).Length(), 1.0f);

  crowd.SetStopped(id, true);
  EXPECT_EQ(crowd.Velocity(id).Length(), 0.0f);
  const Vec3 held = crowd.Position(id);
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  EXPECT_LT(Distance(crowd.Position(id), held), 1e-3f);
  EXPECT_TRUE(crowd.HasPath(id));
  EXPECT_NEAR(crowd.RemainingDistance(id), before, 0.05f);

  crowd.SetStopped(id, false);
  RunUntil(
      crowd, 20, [&] { return crowd.Arrived(id); }, [] {});
  EXPECT_TRUE(crowd.Arrived(id));
}

TEST(NavCrowd, AgentsWaitForAMeshAndMoveOntoEachNewOneKeepingTheirWay) {
  // Three cells in a row: the middle wall starts closed, so from (0,0) to (0,2) the way goes
  // round through the row above.
  GridMaze maze = GridMaze::Closed(2, 3);
  maze.northOpen[0] = maze.eastOpen[3] = maze.eastOpen[4] = maze.northOpen[2] = 1;
  maze.eastOpen[1] = 1;  // (0,1)-(0,2) open; (0,0)-(0,1) closed

  NavCrowd crowd;  // no mesh yet
  NavAgentParams params;
  params.speed = 2.0f;
  const int walker = crowd.AddAgent(maze.CellCenter(0, 0), params);
  EXPECT_TRUE(crowd.SetDestination(walker, maze.CellCenter(0, 2)));
  EXPECT_TRUE(crowd.PathPending(walker));
  EXPECT_EQ(crowd.RemainingDistance(walker), NavCrowd::kInfinity);
  crowd.Update(1.0f);
  EXPECT_EQ(crowd.Position(walker), maze.CellCenter(0, 0));

  crowd.SetMesh(Build(maze));
  EXPECT_TRUE(crowd.OnMesh(walker));
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  const float longWay = crowd.RemainingDistance(walker);
  EXPECT_GT(longWay, 2.5f * maze.cell);
  const Vec3 mid = crowd.Position(walker);
  ASSERT_GT(Distance(mid, maze.CellCenter(0, 0)), 0.3f);

  // Knock out the wall in between: the agent, still walking, takes the short way now.
  maze.eastOpen[0] = 1;
  crowd.SetMesh(Build(maze));
  EXPECT_LT(Distance(crowd.Position(walker), mid), 0.3f);
  EXPECT_GT(crowd.Velocity(walker).Length(), 0.5f) << "keeps its speed on the new mesh";
  crowd.Update(kDt);
  crowd.Update(kDt);
  EXPECT_LT(crowd.RemainingDistance(walker), 2.1f * maze.cell);
  RunUntil(
      crowd, 20, [&] { return crowd.Arrived(walker); }, [] {});
  EXPECT_TRUE(crowd.Arrived(walker));

  // Without a mesh agents keep their place and destination, and come back with the next one.
  crowd.SetDestination(walker, maze.CellCenter(1, 0));
  crowd.SetMesh(nullptr);
  EXPECT_FALSE(crowd.OnMesh(walker));
  EXPECT_TRUE(crowd.PathPending(walker));
  crowd.SetMesh(Build(maze));
  RunUntil(
      crowd, 20, [&] { return crowd.Arrived(walker); }, [] {});
  EXPECT_LT(Distance(crowd.Position(walker), maze.CellCenter(1, 0)), 0.2f);
}

TEST(NavCrowd, DestinationsAndPositionsOffTheMesh) {
  const GridMaze maze = GridMaze::Closed(1, 1);
  NavCrowd crowd(Build(maze));
  const int id = crowd.AddAgent({1, 0, 1}, NavAgentParams{});
  // Beyond the edge (fleeing out of the level): it walks right up to the edge nearest the point.
  ASSERT_TRUE(crowd.SetDestination(id, {20, 0, 1}));
  for (int i = 0; i < 180; ++i) crowd.Update(kDt);
  EXPECT_TRUE(crowd.Arrived(id));
  EXPECT_GT(crowd.Position(id).x, 1.5f);
  // Nowhere near the mesh: refused, the old destination stays.
  EXPECT_FALSE(crowd.SetDestination(id, {500, 0, 500}));
  EXPECT_FALSE(crowd.SetDestination(id, {NAN, 0, 0}));
  EXPECT_EQ(crowd.Destination(id), (Vec3{20, 0, 1}));
  // Warped somewhere it cannot stand: off the mesh, standing still, nothing breaks.
  EXPECT_FALSE(crowd.Warp(id, {50, 0, 50}));
  EXPECT_FALSE(crowd.OnMesh(id));
  crowd.Update(kDt);
  EXPECT_EQ(crowd.Position(id), (Vec3{50, 0, 50}));
  EXPECT_TRUE(crowd.Warp(id, {0.5f, 0, 0.5f}));
  EXPECT_TRUE(crowd.OnMesh(id));
  // Unknown ids are ignored.
  crowd.RemoveAgent(id);
  crowd.RemoveAgent(id);
  EXPECT_FALSE(crowd.SetDestination(id, {0, 0, 0}));
  EXPECT_EQ(crowd.RemainingDistance(-5), 0.0f);
  crowd.Update(kDt);
}

TEST(NavCrowd, TheIdOfARemovedAgentNeverNamesTheAgentThatTakesItsPlace) {
  const GridMaze maze = GridMaze::Closed(1, 2);
  NavCrowd crowd(Build(maze));
  const int gone = crowd.AddAgent({1, 0, 1}, NavAgentParams{});
  crowd.RemoveAgent(gone);
  const int next = crowd.AddAgent({1, 0, 1}, NavAgentParams{});
  ASSERT_NE(next, gone);
  EXPECT_FALSE(crowd.Contains(gone));
  EXPECT_TRUE(crowd.Contains(next));
  // Orders given under the old id reach nobody.
  EXPECT_FALSE(crowd.SetDestination(gone, {7, 0, 1}));
  crowd.SetStopped(gone, true);
  crowd.RemoveAgent(gone);
  EXPECT_TRUE(crowd.Contains(next));
  EXPECT_FALSE(crowd.IsStopped(next));
  EXPECT_FALSE(crowd.HasDestination(next));
  EXPECT_EQ(crowd.AgentCount(), 1);
  // Many removals later the slot's ids still never repeat a live one.
  int id = next;
  for (int i = 0; i < 100; ++i) {
    crowd.RemoveAgent(id);
    const int fresh = crowd.AddAgent({1, 0, 1}, NavAgentParams{});
    EXPECT_NE(fresh, id);
    EXPECT_FALSE(crowd.Contains(id));
    id = fresh;
  }
  EXPECT_GE(id, 0);
  EXPECT_EQ(crowd.AgentCount(), 1);
}

TEST(NavCrowd, GrowsPastItsFirstCapacityAndForLargerAgents) {
  GridMaze maze = GridMaze::Closed(3, 3);
  std::fill(maze.eastOpen.begin(), maze.eastOpen.end(), 1);
  std::fill(maze.northOpen.begin(), maze.northOpen.end(), 1);
  NavCrowd crowd(Build(maze));
  const int first = crowd.Capacity();
  std::vector<int> ids;
  for (int i = 0; i < first + 6; ++i) {
    const Vec3 p{-2.0f + (i % 10) * 1.4f, 0, -2.0f + (i / 10) * 1.4f};
    ids.push_back(crowd.AddAgent(p, NavAgentParams{}));
  }
  NavAgentParams big;
  big.radius = 1.5f;
  ids.push_back(crowd.AddAgent(maze.CellCenter(2, 2), big));
  EXPECT_GT(crowd.Capacity(), first);
  for (int id : ids) {
    ASSERT_TRUE(crowd.OnMesh(id)) << id;
    crowd.SetDestination(id, maze.CellCenter(2, 0));
  }
  for (int i = 0; i < 120; ++i) crowd.Update(kDt);
  for (int id : ids) EXPECT_GT(crowd.Velocity(id).Length() + crowd.Arrived(id), 0.0f) << id;
}

// Two agents meeting head-on in a corridor, or round a corner, must not hold each other up for
// good: each gets to the other's starting point.
TEST(NavCrowd, AgentsMeetingHeadOnGetPastEachOther) {
  struct Case {
    const char* name;
    float offset;  // sideways offset between the two starting points
    bool corner;   // the way turns a corner between them
  };
  const Case cases[] = {{"in line", 0.0f, false},
                        {"slightly apart", 0.4f, false},
                        {"round a corner", 0.0f, true},
                        {"round a corner, apart", 0.4f, true}};
  for (const Case& c : cases) {
    GridMaze maze = GridMaze::Closed(2, 4);
    maze.eastOpen[0] = maze.eastOpen[1] = maze.eastOpen[2] = 1;  // the lower row is a corridor
    Vec3 a = maze.CellCenter(0, 0), b = maze.CellCenter(0, 3);
    if (c.corner) {
      maze.eastOpen[2] = 0;
      maze.northOpen[2] = 1;  // (0,2) opens to (1,2), and (1,2) to (1,3)
      maze.eastOpen[6] = 1;
      b = maze.CellCenter(1, 3);
    }
    NavCrowd crowd(Build(maze));
    NavAgentParams params;
    params.radius = 0.4f;
    params.speed = 1.8f;
    params.acceleration = 6;
    params.stoppingDistance = 1.2f;
    const int first = crowd.AddAgent(a + Vec3{0, 0, c.offset}, params);
    const int second = crowd.AddAgent(b, params);
    ASSERT_TRUE(crowd.SetDestination(first, b));
    ASSERT_TRUE(crowd.SetDestination(second, a));
    RunUntil(
        crowd, 60, [&] { return crowd.Arrived(first) && crowd.Arrived(second); }, [] {});
    EXPECT_TRUE(crowd.Arrived(first)) << c.name;
    EXPECT_TRUE(crowd.Arrived(second)) << c.name;
  }
}

TEST(NavCrowd, AgentsOutOfSightStepNowAndThenYetKeepTheirPace) {
  const GridMaze maze = GridMaze::Perfect(3, 3, 11);
  // Looking up into the sky from high above: every agent is out of sight.
  const Frustum sky(Mat4::Perspective(60, 1, 0.5f, 100) *
                    Mat4::LookAt({0, 100, 0}, {0, 200, 0}, {0, 0, 1}));
  NavCrowd seen(Build(maze)), unseen(Build(maze));
  unseen.SetStepView(sky, 1);
  const Vec3 start = maze.CellCenter(0, 0), goal = maze.CellCenter(2, 2);
  const int a = seen.AddAgent(start, NavAgentParams{});
  const int b = unseen.AddAgent(start, NavAgentParams{});
  ASSERT_TRUE(seen.SetDestination(a, goal));
  ASSERT_TRUE(unseen.SetDestination(b, goal));

  int updates = 0, moves = 0;
  Vec3 last = unseen.Position(b);
  auto walk = [&](float seconds) {
    float seenAt = -1, unseenAt = -1;
    for (float t = 0; t < seconds && (seenAt < 0 || unseenAt < 0); t += kDt) {
      seen.Update(kDt);
      unseen.Update(kDt);
      ++updates;
      if (Distance(unseen.Position(b), last) > 1e-5f) ++moves;
      last = unseen.Position(b);
      if (seenAt < 0 && seen.Arrived(a)) seenAt = t;
      if (unseenAt < 0 && unseen.Arrived(b)) unseenAt = t;
    }
    ASSERT_GE(seenAt, 0);
    ASSERT_GE(unseenAt, 0) << "out of sight, it still gets there";
    // Longer steps cut the corners a little differently: within 2 % and a few frames.
    EXPECT_NEAR(unseenAt, seenAt, 0.02f * seenAt + (NavCrowd::kSlowStepEvery + 1) * kDt)
        << "at the same pace";
  };
  walk(60);
  EXPECT_EQ(unseen.SlowAgentCount(), 1);
  EXPECT_LT(moves, updates / 2) << "it stepped only now and then";
  // A new destination out of sight: planned (an agent waiting for its path steps every update),
  // then walked at the same pace again.
  ASSERT_TRUE(seen.SetDestination(a, start));
  ASSERT_TRUE(unseen.SetDestination(b, start));
  walk(60);

  // A rebuilt mesh starts every agent stepping every update; out of sight it slows again.
  unseen.SetMesh(Build(maze));
  EXPECT_EQ(unseen.SlowAgentCount(), 0);
  for (int i = 0; i < 2 * NavCrowd::kSlowStepEvery; ++i) unseen.Update(kDt);
  EXPECT_EQ(unseen.SlowAgentCount(), 1);

  // In sight, it steps every update again at once.
  unseen.SetStepView(Frustum(), 1);
  ASSERT_TRUE(unseen.SetDestination(b, goal));
  unseen.Update(kDt);
  EXPECT_EQ(unseen.SlowAgentCount(), 0);
  for (int i = 0; i < 10; ++i) {
    const Vec3 before = unseen.Position(b);
    unseen.Update(kDt);
    EXPECT_GT(Distance(unseen.Position(b), before), 1e-4f) << "update " << i;
  }
}

// More agents than steer in full crowd round the focus, many on one point (zombies raised at
// one tomb), so that which of them steer in full is decided among equals. The crowd must walk
// the same whether its agents lie in memory in the order they were added or the other way round.
TEST(NavCrowd, ACrowdRepeatsExactlyWhateverTheOrderOfItsAgentsInMemory) {
  const GridMaze maze = GridMaze::Perfect(4, 4, 5);
  const Vec3 tomb = maze.CellCenter(1, 1), goal = maze.CellCenter(3, 3);
  auto walk = [&] {
    auto crowd = std::make_unique<NavCrowd>(Build(maze));
    crowd->SetAvoidanceFocus(tomb, 12);
    std::vector<int> ids;
    for (int i = 0; i < 60; ++i) {
      ids.push_back(crowd->AddAgent(tomb, NavAgentParams{}));
      crowd->SetDestination(ids.back(), goal);
    }
    std::vector<Vec3> path;
    for (int step = 0; step < 90; ++step) {
      crowd->Update(kDt);
      for (int id : ids) path.push_back(crowd->Position(id));
    }
    return path;
  };
  const std::vector<Vec3> plain = walk();
  std::vector<Vec3> reversed;
  const size_t blocksBefore = test::ReversedHeap::Blocks();
  {
    test::ReversedHeap::Scope scope;
    reversed = walk();
  }
  ASSERT_GT(test::ReversedHeap::Blocks(), blocksBefore + 60) << "the agents came from the arena";
  ASSERT_EQ(plain.size(), reversed.size());
  size_t differ = 0, first = plain.size();
  for (size_t i = 0; i < plain.size(); ++i)
    if (!(plain[i] == reversed[i])) {
      ++differ;
      first = std::min(first, i);
    }
  EXPECT_EQ(differ, 0u) << "first at update " << first / 60 << ", agent " << first % 60;
}

}  // namespace
}  // namespace ts
