// The navigation mesh on its own: building from triangles and boxes, paths, nearest points and
// straight walks, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/navigation/NavMesh.h"
#include "tests/navigation/GridMaze.h"

namespace ts {
namespace {

using test::GridMaze;

// Whether the segment a-b (in the ground plane) passes within `margin` of the box footprint.
bool SegmentTouches(const GridMaze::Box& box, Vec3 a, Vec3 b, float margin) {
  const int steps = std::max(1, static_cast<int>(Distance(a, b) / 0.05f));
  for (int i = 0; i <= steps; ++i)
    if (box.Distance2D(Lerp(a, b, static_cast<float>(i) / steps)) < margin) return true;
  return false;
}

TEST(NavMesh, EveryCellOfAMazeIsReachableAlongPathsThatKeepOffTheWalls) {
  const GridMaze maze = GridMaze::Perfect(5, 5, 3);
  std::string error;
  auto mesh = NavMesh::Build(maze.Geometry(), NavMeshBuildSettings{}, &error);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_GT(mesh->PolygonCount(), 0);
  const auto walls = maze.Walls();
  for (int r = 0; r < maze.rows; ++r)
    for (int c = 0; c < maze.cols; ++c) {
      NavMeshPath path;
      ASSERT_EQ(mesh->FindPath(maze.CellCenter(0, 0), maze.CellCenter(r, c), path),
                NavMeshPathStatus::Complete)
          << "cell " << r << "," << c;
      EXPECT_LT(Distance(path.corners.back(), maze.CellCenter(r, c)), 0.2f);
      // Through the passages: never shorter than the corridor steps allow, and never nearer a
      // wall than most of the agent radius (corners are rounded to whole voxels).
      const int steps = maze.CellSteps(0, 0, r, c);
      EXPECT_GE(path.Length(), steps * maze.cell * 0.5f - 0.5f);
      for (size_t i = 1; i < path.corners.size(); ++i)
        for (const auto& w : walls)
          ASSERT_FALSE(SegmentTouches(w, path.corners[i - 1], path.corners[i], 0.3f))
              << "cell " << r << "," << c << " leg " << i;
    }
}

TEST(NavMesh, AWalledOffCellGivesAPartialPathEndingOutsideIt) {
  GridMaze maze = GridMaze::Closed(1, 3);
  maze.eastOpen[0] = 1;  // (0,0) - (0,1) open, (0,2) sealed
  auto mesh = NavMesh::Build(maze.Geometry(), NavMeshBuildSettings{});
  NavMeshPath path;
  EXPECT_EQ(mesh->FindPath(maze.CellCenter(0, 0), maze.CellCenter(0, 2), path),
            NavMeshPathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_LT(path.corners.back().x, maze.cell * 1.5f);  // still in cell (0,1)
  EXPECT_GT(path.corners.back().x, maze.cell * 0.5f);
}

TEST(NavMesh, PointsQueriesAndStraightWalks) {
  GridMaze maze = GridMaze::Closed(1, 2);  // two cells with a wall between them
  auto mesh = NavMesh::Build(maze.Geometry(), NavMeshBuildSettings{});
  const Vec3 left = maze.CellCenter(0, 0), right = maze.CellCenter(0, 1);
  NavMeshPath path;
  NavMeshHit hit;

  // Off the mesh (far above, far away) there is no path.
  EXPECT_EQ(mesh->FindPath(left + Vec3{0, 20, 0}, right, path), NavMeshPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
  EXPECT_EQ(mesh->FindPath(left, Vec3{100, 0, 0}, path), NavMeshPathStatus::Invalid);

  // The top of the dividing wall is no floor: the nearest floor is beside it, on the ground.
  const Vec3 wallTop{maze.cell / 2, maze.wallHeight, 0};
  ASSERT_TRUE(mesh->SamplePosition(wallTop, 4.0f, hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
  EXPECT_GT(std::abs(hit.position.x - maze.cell / 2), 0.4f);
  EXPECT_FALSE(mesh->SamplePosition(wallTop, 1.0f, hit));
  EXPECT_FALSE(mesh->SamplePosition(left, -1.0f, hit));
  EXPECT_FALSE(mesh->SamplePosition(Vec3{NAN, 0, 0}, 5.0f, hit));

  // A straight walk within a cell is clear; towards the other cell it meets the wall.
  EXPECT_FALSE(mesh->Raycast(left, left + Vec3{1.5f, 0, 1.5f}, hit));
  EXPECT_LT(Distance(hit.position, left + Vec3{1.5f, 0, 1.5f}), 0.1f);
  ASSERT_TRUE(mesh->Raycast(left, right, hit));
  EXPECT_LT(hit.position.x, maze.cell / 2 - 0.4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 0.05f);
}

TEST(NavMesh, ATurnedBoxBlocksAlongItsTurnedFootprint) {
  NavMeshGeometry g;
  g.AddBox({0, -0.1f, 0}, {10, 0.1f, 10});  // floor
  // A long thin wall turned 45 degrees about the vertical, along the line x = z.
  g.AddBox({0, 1.5f, 0}, {0.25f, 1.5f, 6}, Quat::Euler(0, 45, 0));
  ASSERT_EQ(g.Boxes().size(), 2u);
  auto mesh = NavMesh::Build(g, NavMeshBuildSettings{});
  NavMeshHit hit;
  // Across the wall: blocked. Along it, on one side: clear.
  EXPECT_TRUE(mesh->Raycast({-3, 0, 3}, {3, 0, -3}, hit));
  EXPECT_FALSE(mesh->Raycast({-2, 0, 0}, {0, 0, 2}, hit));
  // The corner of the floor away from the wall is open: its turned footprint is no square.
  EXPECT_TRUE(mesh->SamplePosition({-7, 0, -7}, 0.3f, hit));
  // A box tilted off the vertical becomes triangles.
  g.AddBox({5, 1, 5}, {1, 1, 1}, Quat::Euler(30, 0, 0));
  EXPECT_EQ(g.Boxes().size(), 2u);
  EXPECT_EQ(g.TriangleCount(), 12u);
}

// A ramp of triangles rising at `degrees` from a flat floor.
NavMeshGeometry Ramp(float degrees) {
  NavMeshGeometry g;
  const float rise = 4 * std::tan(degrees * kDeg2Rad);
  g.AddTriangles({{0, 0, -2}, {0, 0, 2}, {4, rise, 2}, {4, rise, -2}}, {0, 1, 2, 0, 2, 3});
  return g;
}

TEST(NavMesh, WalkableSurfacesFollowSlopeAndMarks) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    bool walkable;
  };
  NavMeshGeometry unwalkableFloor;
  unwalkableFloor.AddBox({0, -0.1f, 0}, {5, 0.1f, 5}, Quat::Identity(), false);
  NavMeshGeometry unwalkableTriangles;
  unwalkableTriangles.AddTriangles({{0, 0, 0}, {0, 0, 5}, {5, 0, 5}}, {0, 1, 2}, false);
  NavMeshGeometry upsideDown;  // wound clockwise seen from above: a ceiling, not a floor
  upsideDown.AddTriangles({{0, 0, 0}, {5, 0, 5}, {0, 0, 5}}, {0, 1, 2});
  Case cases[] = {
      {"gentle ramp", Ramp(15), true},
      {"steep ramp", Ramp(60), false},
      {"floor marked not walkable", unwalkableFloor, false},
      {"triangles marked not walkable", unwalkableTriangles, false},
      {"downward-facing triangle", upsideDown, false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto mesh = NavMesh::Build(c.geometry, NavMeshBuildSettings{}, &error);
    EXPECT_TRUE(error.empty()) << c.name << ": " << error;
    EXPECT_EQ(mesh->PolygonCount() > 0, c.walkable) << c.name;
  }
}

TEST(NavMesh, BadInputGivesAnEmptyMeshAndOneClearMessage) {
  struct Case {
    const char* name;
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;
    const char* message;
  };
  NavMeshGeometry floor;
  floor.AddBox({0, -0.1f, 0}, {5, 0.1f, 5});
  NavMeshGeometry nan;
  nan.AddTriangles({{0, 0, 0}, {NAN, 0, 1}, {1, 0, 1}}, {0, 1, 2});
  NavMeshGeometry badIndex;
  badIndex.AddTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 3});
  NavMeshGeometry badCount;
  badCount.AddTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1});
  NavMeshGeometry negativeBox;
  negativeBox.AddBox({0, 0, 0}, {1, -1, 1});
  NavMeshGeometry huge;
  huge.AddBox({0, -0.1f, 0}, {5000, 0.1f, 5000});
  NavMeshBuildSettings zeroCell;
  zeroCell.cellSize = 0;
  NavMeshBuildSettings nanSlope;
  nanSlope.maxSlope = NAN;
  Case cases[] = {
      {"non-finite vertex", nan, {}, "not a finite number"},
      {"index out of range", badIndex, {}, "index 3 is outside the 3 vertices"},
      {"index count", badCount, {}, "not a multiple of three"},
      {"negative box", negativeBox, {}, "negative size"},
      {"grid too large", huge, {}, "larger cellSize"},
      {"zero cell size", floor, zeroCell, "cellSize"},
      {"slope not a number", floor, nanSlope, "maxSlope"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto mesh = NavMesh::Build(c.geometry, c.settings, &error);
    ASSERT_TRUE(mesh) << c.name;
    EXPECT_TRUE(mesh->Empty()) << c.name;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    NavMeshPath path;
    EXPECT_EQ(mesh->FindPath({0, 0, 0}, {1, 0, 1}, path), NavMeshPathStatus::Invalid);
  }
  // Nothing to build on is no error, just no mesh.
  std::string error = "x";
  EXPECT_TRUE(NavMesh::Build(NavMeshGeometry{}, NavMeshBuildSettings{}, &error)->Empty());
  EXPECT_TRUE(error.empty());
}

}  // namespace
}  // namespace ts
