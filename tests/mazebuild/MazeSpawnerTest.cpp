// The maze build: sizing, tombs, knock-outs, dressing, repeatability and the walkable result,
// on the maze scene's own maze object and templates.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "app/MazeCommand.h"
#include "content/maze/MazeTemplates.h"
#include "content/maze/WorldsTable.h"
#include "enemies/Spawner.h"
#include "game/GameManager.h"
#include "maze/MazeGenerationAlgorithm.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/mazebuild/MazeFixture.h"

namespace ts::test {
namespace {

// Builds mazes with the real maze object and checks the objects, statistics and navigation mesh
// that result. These constants are the positions of the containers among the maze object's
// children, as Container and Count take them, so they must change together with the order of those
// children. Most tests load a fresh maze object, set its public fields and then call SpawnMaze, or
// BuildLevel when the mesh is needed too. The knock-out tests also place walls by hand, and the
// scene tests load the whole maze scene at a level.
constexpr int kWalls = 0, kFloors = 1, kWallDecals = 2, kPillars = 3, kTombs = 4, kCollider = 5,
              kFloorDecals = 6, kProps = 7;

TEST(MazeSize, FollowsTheLevelWithinEachWorld) {
  struct Case {
    int level, rows, columns, walls;
  };
  // Within a world each level adds two cells to one side, rows first: 3 x 3, 5 x 3, 5 x 5, 7 x 5.
  // Level 10 opens the next world with a 3 x 1 maze, and 11 and 49 repeat the sizes of 1 and 9.
  const Case cases[] = {{1, 3, 3, 2},    {2, 5, 3, 3},  {3, 5, 5, 4},  {4, 7, 5, 6},
                        {5, 7, 7, 7},    {6, 9, 7, 9},  {7, 9, 9, 10}, {8, 11, 9, 11},
                        {9, 11, 11, 12}, {10, 3, 1, 1}, {11, 3, 3, 2}, {49, 11, 11, 12}};
  for (const Case& c : cases) {
    const MazeSize s = MazeSize::ForLevel(c.level);
    EXPECT_EQ(s.rows, c.rows) << "level " << c.level;
    EXPECT_EQ(s.columns, c.columns) << "level " << c.level;
    EXPECT_EQ(s.wallsToDelete, c.walls) << "level " << c.level;
  }
}

using MazeBuild = MazeFixture;

TEST_F(MazeBuild, PlacesOneWallAndOneDecalPerFlagAndDressesEveryCell) {
  MazeSpawner& m = LoadMazeObject();
  m.Rows = m.Columns = 3;
  // With no knock-outs, every flag must still have its wall and decal when they are counted.
  m.m_numWallsToDelete = 0;
  m.SpawnMaze();
  ASSERT_TRUE(m.MazeGenerator());
  int flags = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const MazeCell& cell = *m.MazeGenerator()->GetMazeCell(r, c);
      // Each flag counts by itself, so an edge flagged by both of its cells stands for two walls.
      flags += cell.WallRight + cell.WallFront + cell.WallLeft + cell.WallBack;
    }
  EXPECT_EQ(Count(m, kWalls), flags);
  EXPECT_EQ(m.BuildStats().wallsPlaced, flags);
  EXPECT_EQ(Count(m, kWallDecals), flags);
  EXPECT_EQ(Count(m, kFloors), 9);
  EXPECT_EQ(Count(m, kFloorDecals), 9);
  // Corners and border props follow from the size: 4 * 4 = 16 pillars, and 4 sides * 3 = 12 props.
  EXPECT_EQ(Count(m, kPillars), 16);
  EXPECT_EQ(Count(m, kProps), 12);
  EXPECT_EQ(Count(m, kCollider), 0);

  // Each decal faces the way its wall does (the roll turns it about that direction only), the
  // Back walls' too, and the rolls differ.
  std::set<int> rolls;
  for (Transform* d : Container(m, kWallDecals)->transform().Children()) {
    const Transform* wall = nullptr;
    // A decal hangs 1.0 above its wall's position, so a limit of 1.3 leaves about 0.83 sideways.
    // That is enough to find its own wall but not one on another side of the cell.
    for (Transform* w : Container(m, kWalls)->transform().Children())
      if (Distance(w->Position(), d->Position()) < 1.3f) wall = w;
    ASSERT_NE(wall, nullptr) << "a decal away from every wall";
    // The dot product of two unit directions is 1 only when they point the same way; a decal
    // turned to face the other way would give -1.
    EXPECT_NEAR(Dot(wall->Forward(), d->Forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(d->Position().y - wall->Position().y, 1.0f, 1e-4f);
    // Measures how far the decal's up direction has turned from world up towards the wall's right:
    // 0 when upright, 90 after a quarter turn. Whole degrees keep rounding noise from passing as
    // different rolls.
    const float roll = std::atan2(Dot(d->Up(), wall->Right()), Dot(d->Up(), Vec3::Up()));
    rolls.insert(static_cast<int>(std::lround(roll * 180 / kPi)));
  }
  EXPECT_GT(rolls.size(), 3u);

  // Moss lies flat, raised 0.1, scaled independently between 4 and 15.
  std::set<float> widths;
  for (Transform* d : Container(m, kFloorDecals)->transform().Children()) {
    const Vec3 s = d->LocalScale();
    EXPECT_GE(s.x, 4.0f);
    EXPECT_LE(s.x, 15.0f);
    EXPECT_GE(s.y, 4.0f);
    EXPECT_LE(s.y, 15.0f);
    EXPECT_FLOAT_EQ(s.z, 1.0f);
    EXPECT_NEAR(d->Position().y, 0.1f, 1e-5f);
    EXPECT_NEAR(std::fabs(d->Forward().y), 1.0f, 1e-4f);  // its face points up or down
    widths.insert(s.x);
  }
  EXPECT_GT(widths.size(), 1u);

  // Border props: three a side at a spacing of 6, facing into the maze.
  std::map<std::pair<int, int>, int> sides;  // (x or 99, z or 99) -> props
  // Cell centres lie at 0, 6 and 12, so the props stand one spacing outside them, at -6 and 18,
  // except on the low z side, where they stand at -7.2 and are keyed as -7. The 99 marks the axis
  // that is not being tested.
  for (Transform* p : Container(m, kProps)->transform().Children()) {
    const Vec3 q = p->Position();
    if (std::fabs(q.x + 6) < 1e-4f) ++sides[{-6, 99}];
    if (std::fabs(q.x - 18) < 1e-4f) ++sides[{18, 99}];
    if (std::fabs(q.z + 7.2f) < 1e-4f) ++sides[{99, -7}];
    if (std::fabs(q.z - 18) < 1e-4f) ++sides[{99, 18}];
  }
  EXPECT_EQ(sides[std::make_pair(-6, 99)], 3);
  EXPECT_EQ(sides[std::make_pair(18, 99)], 3);
  EXPECT_EQ(sides[std::make_pair(99, -7)], 3);
  EXPECT_EQ(sides[std::make_pair(99, 18)], 3);
}

TEST_F(MazeBuild, PillarsStandOnTheGridCornersWithoutGaps) {
  MazeSpawner& m = LoadMazeObject();
  // Different row and column counts, so that swapped axes would show up.
  m.Rows = 2;
  m.Columns = 3;
  m.CellWidth = m.CellHeight = 5;
  m.AddGaps = false;
  m.SpawnMaze();
  std::set<std::pair<int, int>> corners;
  for (Transform* p : Container(m, kPillars)->transform().Children()) {
    const Vec3 q = p->Position();
    EXPECT_FLOAT_EQ(q.y, 0);
    // Without gaps the first corner is half a cell before the first centre, at -2.5. Adding 2.5
    // and dividing by 5 turns a position into a grid index: 12.5 becomes 3.
    corners.insert({static_cast<int>(std::lround((q.x + 2.5f) / 5)),
                    static_cast<int>(std::lround((q.z + 2.5f) / 5))});
    // Rounding above would hide a pillar slightly off the grid, so the remainder is checked as
    // well.
    EXPECT_NEAR(std::fmod(q.x + 2.5f, 5.0f), 0, 1e-4f);
  }
  EXPECT_EQ(corners.size(), 12u);  // (2 + 1) x (3 + 1), each once
  // The far corner is 3 along x and 2 along z: columns run along x and rows along z.
  EXPECT_TRUE(corners.count({3, 2}));
}

TEST_F(MazeBuild, TombsStandOnEveryGoalCellButTheStartCorner) {
  bool cornerGoalSeen = false;
  for (int seed = 1; seed <= 40; ++seed) {
    MazeSpawner& s = LoadMazeObject();
    s.Algorithm = MazeGenerationAlgorithm::RandomTree;  // its random start can make (0, 0) a goal
    s.Rows = s.Columns = 5;
    s.RandomSeed = seed;
    s.SpawnMaze();
    std::set<std::pair<int, int>> goals = GoalCells(s);
    // erase returns how many entries it removed, so this drops the start corner from the expected
    // set and also remembers that some seed made it a goal.
    cornerGoalSeen |= goals.erase({0, 0}) > 0;
    EXPECT_EQ(TombCells(s), goals) << "seed " << seed;
    // TombCells is a set and would hide two tombs on one cell, so the number of tombs is compared
    // too.
    EXPECT_EQ(Count(s, kTombs), static_cast<int>(goals.size())) << "one tomb per goal cell";
    for (Transform* t : Container(s, kTombs)->transform().Children()) {
      EXPECT_FLOAT_EQ(t->Position().y, 0.05f);
      EXPECT_TRUE(t->gameObject()->CompareTag("Spawner"));
    }
  }
  EXPECT_TRUE(cornerGoalSeen) << "no seed made the corner a goal; the case went untested";
}

// Each world sets how often its maze tombs raise a zombie; a world that sets nothing keeps the
// tomb's own period.
TEST_F(MazeBuild, TheTombsOfAMazeLevelSpawnAtTheirWorldsPace) {
  std::string error;
  auto worlds = WorldsTable::Default(&error);
  ASSERT_TRUE(worlds) << error;
  // The template's own period is what a world without tomb times must leave in place.
  const Spawner* tomb = Templates::Find(MazeTemplates::TOMB)->GetComponent<Spawner>();
  for (int level : {5, 17, 45}) {
    const WorldMazeConfig& w = *worlds->ForLevel(level);
    // A maximum of 0 marks a world that sets no times of its own.
    const bool own = w.tombMaxSpawnTime == 0;
    const float lo = own ? tomb->m_minSpawnTime : w.tombMinSpawnTime;
    const float hi = own ? tomb->m_maxSpawnTime : w.tombMaxSpawnTime;
    LoadMazeScene(level);
    Frames(1);
    std::vector<Spawner*> tombs = SceneManager::FindObjectsOfType<Spawner>();
    ASSERT_FALSE(tombs.empty()) << "level " << level;
    for (const Spawner* s : tombs) {
      EXPECT_EQ(s->m_minSpawnTime, lo) << "level " << level;
      EXPECT_EQ(s->m_maxSpawnTime, hi) << "level " << level;
      // The time a tomb is waiting for must come from its world's range, not from the range the
      // template had before.
      EXPECT_GE(s->m_spawnTime, lo) << "level " << level;
      EXPECT_LE(s->m_spawnTime, hi) << "level " << level;
    }
  }
}

TEST_F(MazeBuild, DivisionMazesDivideAHundredTimesAndGetNoTombs) {
  MazeSpawner& m = LoadMazeObject();
  m.Algorithm = MazeGenerationAlgorithm::RecursiveDivision;
  m.Rows = m.Columns = 5;
  m.SpawnMaze();
  // This algorithm is run a hundred times over for one maze, and it leaves no goal cells for tombs
  // to stand on.
  EXPECT_EQ(m.BuildStats().generateCalls, 100);
  EXPECT_EQ(Count(m, kTombs), 0);
  EXPECT_GT(Count(m, kWalls), 0);
}

TEST_F(MazeBuild, SameSeedSameMaze) {
  // Turns a whole build into text so that two builds can be compared at once: the command's
  // description, then the position, rotation and scale of the walls and both kinds of decal. The
  // decals are included because their rolls and sizes are random too.
  auto build = [this](int seed) {
    MazeSpawner& m = LoadMazeObject();
    BuildLevel(m, 7, seed);
    std::string text = MazeCommand::Describe(m);
    for (int i : {kWalls, kWallDecals, kFloorDecals})
      for (Transform* t : Container(m, i)->transform().Children()) {
        const Vec3 p = t->Position(), e = t->EulerAngles(), s = t->LocalScale();
        for (float v : {p.x, p.y, p.z, e.x, e.y, e.z, s.x, s.y}) text += " " + std::to_string(v);
      }
    return text;
  };
  const std::string first = build(99);
  EXPECT_EQ(build(99), first);
  // Without this, a build that ignored its seed would pass the comparison above.
  EXPECT_NE(build(100), first);
}

TEST_F(MazeBuild, EveryCellOfLevelsOneToNineIsReachableFromTheStart) {
  for (int level = 1; level <= 9; ++level)
    for (int seed : {1, 2, 3}) {
      MazeSpawner& m = LoadMazeObject();
      BuildLevel(m, level, seed);
      auto mesh = m.GetComponent<NavMeshSurface>()->Mesh();
      ASSERT_TRUE(mesh && !mesh->Empty()) << "level " << level;
      NavMeshPath path;
      // Every cell is tried, the start included, and the path must be complete; one that stops
      // short of the cell is a failure.
      for (int r = 0; r < m.Rows; ++r)
        for (int c = 0; c < m.Columns; ++c)
          EXPECT_EQ(mesh->FindPath(m.CellCenter(0, 0), m.CellCenter(r, c), path),
                    NavMeshPathStatus::Complete)
              << "level " << level << " seed " << seed << " cell " << r << "," << c;
    }
}

TEST_F(MazeBuild, SizesOutsideTheSupportedRangeBuildNothing) {
  // Each side is tried below 1 and just above 100 while the other stays valid.
  for (auto [rows, columns] : {std::pair{0, 3}, {3, -1}, {101, 3}, {3, 101}}) {
    MazeSpawner& m = LoadMazeObject();
    m.Rows = rows;
    m.Columns = columns;
    Log::Capture log;
    m.SpawnMaze();
    // A refused size logs an error and leaves no generator, so callers must check MazeGenerator()
    // before using it.
    EXPECT_FALSE(m.MazeGenerator()) << rows << " x " << columns;
    EXPECT_TRUE(log.Contains("outside 1..100", LogLevel::Error));
    EXPECT_EQ(Count(m, kFloors), 0);
  }
}

TEST_F(MazeBuild, CombiningWallsLeavesOneMeshAndItsCollider) {
  MazeSpawner& m = LoadMazeObject();
  m.Rows = m.Columns = 3;
  m.SpawnMaze();
  std::vector<GameObject*> walls;
  size_t triangles = 0;
  for (Transform* t : Container(m, kWalls)->transform().Children()) {
    walls.push_back(t->gameObject());
    // Counted before the merge, because combining destroys the wall objects these pointers lead
    // to.
    triangles += t->gameObject()->GetComponent<MeshRenderer>()->mesh->TriangleCount();
  }
  ASSERT_FALSE(walls.empty());
  m.CombineWallMeshes(walls);
  // The caller's list is emptied as well, so no pointers to destroyed walls remain in it.
  EXPECT_TRUE(walls.empty());
  EXPECT_EQ(Count(m, kWalls), 0);
  MeshRenderer* merged = m.GetComponent<MeshRenderer>();
  ASSERT_TRUE(merged && merged->mesh);
  // An equal count shows that merging neither lost nor repeated a wall's triangles.
  EXPECT_EQ(merged->mesh->TriangleCount(), triangles);
  MeshCollider* collider = Container(m, kCollider)->GetComponent<MeshCollider>();
  ASSERT_NE(collider, nullptr);
  // The collider uses the very mesh that is drawn, not a copy of it.
  EXPECT_EQ(collider->mesh, merged->mesh);
}

// ---- knock-outs ----

class KnockOut : public MazeFixture {
 protected:
  // The maze object is loaded but not built, so its containers hold only what a test adds.
  void SetUp() override {
    MazeFixture::SetUp();
    m = &LoadMazeObject();
  }
  GameObject* Add(int container, const char* name, Vec3 p) {
    GameObject* g =
        SceneManager::Active()->CreateObject(name, &Container(*m, container)->transform());
    g->transform().SetPosition(p);
    return g;
  }
  // Gives the names of the objects still in a container. Equal names would merge in the set, so
  // each object a test adds there needs its own.
  std::set<std::string> Left(int container) {
    std::set<std::string> names;
    for (Transform* t : Container(*m, container)->transform().Children())
      names.insert(t->gameObject()->Name());
    return names;
  }
  MazeSpawner* m = nullptr;
};

TEST_F(KnockOut, TakesTheDrawnWallItsTwinAndItsDecalsAndCountsEveryDraw) {
  GameObject* atOrigin = Add(kWalls, "atX0", {0, 0, 6});
  // Stands 0.2 from its twin along z, as the two segments of a shared edge do in a built maze.
  GameObject* drawn = Add(kWalls, "drawn", {6, 0, 2.9f});
  Add(kWalls, "twin", {6, 0, 3.1f});       // the neighbour's segment on the same edge
  Add(kWalls, "sameSpot", {6, 0, 2.9f});   // a segment standing in the same place
  Add(kWalls, "neighbour", {8.9f, 0, 0});  // another edge of the cell
  // Measured from the drawn wall, the two near decals are about 1.00 and 1.03 away and must go;
  // the far one, at about 1.80, must stay.
  Add(kWallDecals, "onWall", {6, 1, 2.85f});
  Add(kWallDecals, "onTwin", {6, 1, 3.15f});
  Add(kWallDecals, "farDecal", {6, 1.5f, 1.9f});  // 1.8 away
  // The twin and the segment in the same spot are in neither list, so they can be found only
  // through the walls container.
  std::vector<GameObject*> all{atOrigin, drawn}, removable{atOrigin, drawn};
  m->m_numWallsToDelete = 3;
  m->DeleteSomeWalls(all, removable);

  // The wall at x = 0 is never counted; the other one is drawn three times, destroyed once.
  EXPECT_EQ(m->BuildStats().knockOuts, 3);
  // The three are the drawn wall, its twin and the segment in the same spot; that this equals the
  // number of draws is chance.
  EXPECT_EQ(m->BuildStats().wallsRemoved, 3);
  EXPECT_EQ(Left(kWalls), (std::set<std::string>{"atX0", "neighbour"}));
  EXPECT_EQ(Left(kWallDecals), (std::set<std::string>{"farDecal"}));
  // The removed wall leaves both lists, while the wall at x = 0 stays in each.
  EXPECT_EQ(all, std::vector<GameObject*>{atOrigin});
  EXPECT_EQ(removable, std::vector<GameObject*>{atOrigin});
}

TEST_F(KnockOut, EndsWhenNothingCanBeCounted) {
  GameObject* a = Add(kWalls, "a", {0, 0, 3});
  GameObject* b = Add(kWalls, "b", {0, 0, 9});
  // Five knock-outs are asked for and none can ever be counted, so the call must give up by itself
  // instead of drawing for ever.
  m->m_numWallsToDelete = 5;
  for (std::vector<GameObject*> removable : {std::vector<GameObject*>{}, {a, b}}) {
    std::vector<GameObject*> all{a, b};
    m->DeleteSomeWalls(all, removable);  // an empty list, or only walls at x = 0: no draw counts
    EXPECT_EQ(m->BuildStats().knockOuts, 0);
    EXPECT_EQ(Count(*m, kWalls), 2);
  }
}

TEST_F(KnockOut, LevelOneKnocksOutOnlyWallsOfTheCentreCell) {
  for (int seed = 1; seed <= 15; ++seed) {
    MazeSpawner& s = LoadMazeObject();
    BuildLevel(s, 1, seed);
    const MazeCell& centre = *s.MazeGenerator()->GetMazeCell(1, 1);
    // Counts only flags held by the centre cell; a wall flagged by its neighbour alone is not
    // among them.
    const int centreWalls = centre.WallRight + centre.WallFront + centre.WallLeft + centre.WallBack;
    const MazeBuildStats& st = s.BuildStats();
    // Level 1 asks for two knock-outs. Both are counted if the centre has any wall, even a single
    // one drawn twice, and none if it has no wall.
    EXPECT_EQ(st.knockOuts, centreWalls > 0 ? 2 : 0) << "seed " << seed;
    // Repeated draws can leave fewer walls removed than draws, but never more than the centre has.
    EXPECT_LE(st.wallsRemoved, std::min(centreWalls, 2)) << "seed " << seed;
    EXPECT_EQ(Count(s, kWalls), st.wallsPlaced - st.wallsRemoved);
    // Decals have a count of their own, so they are checked apart from the walls.
    EXPECT_EQ(Count(s, kWallDecals), st.wallsPlaced - st.decalsRemoved);
  }
}

TEST_F(KnockOut, BothSegmentsOfAnEdgeGoTogether) {
  // Growing-tree mazes flag a shared wall on both cells: two segments 0.2 apart.
  for (int seed = 1; seed <= 5; ++seed) {
    MazeSpawner& s = LoadMazeObject();
    s.Algorithm = MazeGenerationAlgorithm::OldestTree;
    BuildLevel(s, 9, seed);
    std::vector<Vec3> left;
    for (Transform* t : Container(s, kWalls)->transform().Children()) left.push_back(t->Position());
    EXPECT_EQ(s.BuildStats().knockOuts, 12);
    // Any shared edge that goes takes two segments with it, so at least two walls are removed.
    EXPECT_GE(s.BuildStats().wallsRemoved, 2);
    // Every interior segment still standing has its twin 0.2 away.
    for (const Vec3& p : left) {
      // Cell centres run from 0 to 60 in steps of 6, so a wall outside that range is on the outer
      // border, where there is no neighbour to supply a twin.
      const bool border = p.x < 0 || p.z < 0 || p.x > 60 || p.z > 60;
      if (border) continue;
      int twins = 0;
      for (const Vec3& q : left)
        if (std::fabs(Distance(p, q) - 0.2f) < 1e-3f) ++twins;
      // Exactly one: none would mean half an edge was left standing. The segment itself is at
      // distance 0 and does not count.
      EXPECT_EQ(twins, 1) << "seed " << seed << " at " << p.x << "," << p.z;
    }
  }
}

// ---- the maze scene ----

using MazeScene = MazeFixture;

TEST_F(MazeScene, BuildsTheLevelsMazeMeshAndTombsAtCreation) {
  // No frame is run after loading, so the maze, its mesh and its tombs must exist as soon as the
  // scene does.
  Scene& scene = LoadMazeScene(9);
  MazeSpawner* m = scene.FindObjectOfType<MazeSpawner>();
  ASSERT_TRUE(m && m->MazeGenerator());
  EXPECT_EQ(m->MazeGenerator()->RowCount(), 11);
  EXPECT_EQ(m->MazeGenerator()->ColumnCount(), 11);
  EXPECT_EQ(m->m_numWallsToDelete, 12);
  EXPECT_EQ(m->BuildStats().knockOuts, 12);
  auto mesh = m->GetComponent<NavMeshSurface>()->Mesh();
  ASSERT_TRUE(mesh && !mesh->Empty());
  GameManager* gm = scene.FindObjectOfType<GameManager>();
  ASSERT_NE(gm, nullptr);
  // The game manager's spawner count must match the tombs actually placed.
  EXPECT_EQ(gm->m_numEnemySpawners, Count(*m, kTombs));
  EXPECT_GT(gm->m_numEnemySpawners, 0);
  std::set<std::pair<int, int>> goals = GoalCells(*m);
  // The start corner never gets a tomb, so it is dropped before the cells are compared.
  goals.erase({0, 0});
  EXPECT_EQ(TombCells(*m), goals);
}

TEST_F(MazeScene, WallsAndFloorsWearTheWorldsMaterials) {
  struct Case {
    int level;
    const char* wall;
    const char* floor;
  };
  // One level each from the first world, the second and the last.
  for (const Case& c : {Case{3, "crypt_stone", "packed_dirt"}, Case{15, "mossy_stone", "moss_turf"},
                        Case{45, "obsidian", "ember_rock"}}) {
    Scene& scene = LoadMazeScene(c.level);
    for (auto [tag, name] : {std::pair{"Wall", c.wall}, {"Floor", c.floor}}) {
      std::vector<GameObject*> tagged = scene.FindWithTag(tag);
      // An empty list would let the loop below pass without checking a single material.
      ASSERT_FALSE(tagged.empty());
      for (GameObject* g : tagged)
        EXPECT_EQ(g->GetComponent<MeshRenderer>()->GetMaterial()->name, name)
            << "level " << c.level << " " << tag;
    }
  }
}

}  // namespace
}  // namespace ts::test
