/*
 * Turns a generated grid of wall flags into scene objects under eight child containers. Awake
 * takes the containers; SpawnMaze checks its inputs, seeds the shared random source, runs the
 * generator and then dresses the grid cell by cell, row by row. Knock-outs follow once every wall
 * stands, then pillars, and last the counts are read from the containers. Decals and knock-outs
 * draw from the same random source, so with a fixed seed the order of these steps is part of the
 * result.
 */
#include "maze/MazeSpawner.h"

#include <string>
#include <unordered_set>

#include "maze/BasicMazeGenerator.h"
#include "maze/DivisionMazeGenerator.h"
#include "maze/MazeCell.h"
#include "maze/OldestTreeMazeGenerator.h"
#include "maze/RandomTreeMazeGenerator.h"
#include "maze/RecursiveMazeGenerator.h"
#include "maze/RecursiveTreeMazeGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MeshData.h"
#include "platform/core/Random.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshCombiner.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

constexpr int kContainerCount = 8;
// A build looks for a goal cell away from the start corner this many times at most.
constexpr int kMaxGenerateCalls = 100;
// Border props stand at this fixed spacing, whatever the cell size.
constexpr float kPropSpacing = 6.0f;
constexpr float kPropFrontOffset = 7.2f;

std::unique_ptr<BasicMazeGenerator> MakeGenerator(MazeGenerationAlgorithm a, int rows,
                                                  int columns) {
  switch (a) {
    case MazeGenerationAlgorithm::PureRecursive:
      return std::make_unique<RecursiveMazeGenerator>(rows, columns);
    case MazeGenerationAlgorithm::RecursiveTree:
      return std::make_unique<RecursiveTreeMazeGenerator>(rows, columns);
    case MazeGenerationAlgorithm::RandomTree:
      return std::make_unique<RandomTreeMazeGenerator>(rows, columns);
    case MazeGenerationAlgorithm::OldestTree:
      return std::make_unique<OldestTreeMazeGenerator>(rows, columns);
    case MazeGenerationAlgorithm::RecursiveDivision:
      return std::make_unique<DivisionMazeGenerator>(rows, columns);
  }
  return nullptr;
}

}  // namespace

// Right (+x) walls turn 90 degrees, Front (+z) 0, Left 270, Back 180. A decal is nudged 0.05
// along its own forward, the sign per side as below.
const MazeSpawner::Side MazeSpawner::kSides[4] = {
    {1, 0, 90, -0.05f},
    {0, 1, 0, 0.05f},
    {-1, 0, 270, 0.05f},
    {0, -1, 180, -0.05f},
};

// Side numbers also index kSides, so the cases must keep its order: 0 Right, 1 Front, 2 Left,
// anything else Back.
bool MazeSpawner::HasWall(const MazeCell& cell, int side) {
  switch (side) {
    case 0:
      return cell.WallRight;
    case 1:
      return cell.WallFront;
    case 2:
      return cell.WallLeft;
    default:
      return cell.WallBack;
  }
}

Vec3 MazeSpawner::CellCenter(int row, int column) const {
  return {(CellWidth + Gap()) * static_cast<float>(column), 0,
          (CellHeight + Gap()) * static_cast<float>(row)};
}

// With width 5 and gap 0.2, the Right edge of column 1 is at 5.2 + 2.5 = 7.7 and the Left edge of
// column 2 at 10.4 - 2.5 = 7.9, so a wall flagged on both cells becomes two segments 0.2 apart.
Vec3 MazeSpawner::EdgePoint(float x, float z, int side) const {
  return {x + kSides[side].dx * CellWidth / 2, 0, z + kSides[side].dz * CellHeight / 2};
}

// Zero when no wall template is set. Walls and their decals add the same offset, which keeps them
// together.
Vec3 MazeSpawner::WallOffset() const {
  const GameObject* wall = Wall.get();
  return wall ? wall->transform().Position() : Vec3{};
}

GameObject* MazeSpawner::Container(int index) const {
  const Ref<GameObject>* slots[kContainerCount] = {
      &m_wallsContainer,    &m_floorsContainer,   &m_wallDecalsContainer,  &m_pillarsContainer,
      &m_spawnersContainer, &m_colliderContainer, &m_floorDecalsContainer, &m_treesContainer};
  return index >= 0 && index < kContainerCount ? slots[index]->get() : nullptr;
}

// Containers are taken by child position, not by name, so this table and the one in Container must
// keep the same order as the children.
void MazeSpawner::Awake() {
  Ref<GameObject>* slots[kContainerCount] = {
      &m_wallsContainer,    &m_floorsContainer,   &m_wallDecalsContainer,  &m_pillarsContainer,
      &m_spawnersContainer, &m_colliderContainer, &m_floorDecalsContainer, &m_treesContainer};
  for (int i = 0; i < kContainerCount; ++i) *slots[i] = gameObject()->GetChild(i);
}

// Pillar and EnemySpawnerPrefab are not checked, because a build works without them.
bool MazeSpawner::ContainersReady() {
  for (int i = 0; i < kContainerCount; ++i)
    if (!Container(i)) {
      Log::Error("maze object '" + gameObject()->Name() +
                 "' needs eight children (walls, floors, wall decals, pillars, tombs, collider, "
                 "floor decals, border props); no maze built");
      return false;
    }
  if (!Floor || !Wall || !GoalPrefab || !mossPrefab || !wallDecalPrefab) {
    Log::Error("maze object '" + gameObject()->Name() +
               "' lacks a floor, wall, border-prop, moss or wall-decal template; no maze built");
    return false;
  }
  return true;
}

// Stats are cleared before the checks, so a refused build reports zeros, while MazeGenerator()
// still returns the grid of an earlier build. Nothing under the containers is cleared: a second
// run adds its objects to those already standing.
void MazeSpawner::SpawnMaze() {
  built_.stats = {};
  if (Rows < 1 || Columns < 1 || Rows > kMaxSide || Columns > kMaxSide) {
    Log::Error("maze size " + std::to_string(Rows) + " x " + std::to_string(Columns) +
               " is outside 1.." + std::to_string(kMaxSide) + "; no maze built");
    return;
  }
  if (!ContainersReady()) return;

  // Must come before generation and the decal draws. Widening through int64_t keeps the sign, so
  // seed -1 becomes the 64-bit value with all bits set.
  if (!FullRandom) Random::InitState(static_cast<uint64_t>(static_cast<int64_t>(RandomSeed)));

  std::unique_ptr<BasicMazeGenerator> generator = MakeGenerator(Algorithm, Rows, Columns);
  if (!generator) {
    Log::Warning("unknown maze algorithm " + std::to_string(static_cast<int>(Algorithm)) +
                 "; using PureRecursive");
    // A number outside the enum matches no case in MakeGenerator and gives null, so the build goes
    // on with a known algorithm.
    generator = MakeGenerator(MazeGenerationAlgorithm::PureRecursive, Rows, Columns);
  }
  built_.mMazeGenerator = std::move(generator);
  BasicMazeGenerator& maze = *built_.mMazeGenerator;

  // A level needs a dead end away from the start corner for its tombs. Depth-first and growing
  // tree mazes keep their first result (a repeated call changes nothing); division mazes mark no
  // goals and so are divided again every time.
  for (int call = 0; call < kMaxGenerateCalls; ++call) {
    maze.GenerateMaze();
    ++built_.stats.generateCalls;
    int goals = 0;
    for (int r = 0; r < Rows; ++r)
      for (int c = 0; c < Columns; ++c) {
        const Vec3 p = CellCenter(r, c);
        // With the default pitch of 5.2 only cell (0, 0) fails the distance test, as the next
        // centres are already at 5.2. A pitch of 2 or less would exclude more cells.
        if (maze.GetMazeCell(r, c)->IsGoal && (p.x > 2 || p.z > 2)) ++goals;
      }
    if (goals > 0) break;
  }

  std::vector<GameObject*> allWalls, removableWalls;
  std::vector<std::pair<int, int>> tombCells;
  Transform* walls = &m_wallsContainer->transform();
  Transform* floors = &m_floorsContainer->transform();
  Transform* tombs = &m_spawnersContainer->transform();
  const Vec3 wallOffset = WallOffset();
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      const Vec3 center = CellCenter(row, column);
      const MazeCell& cell = *maze.GetMazeCell(row, column);
      GameObject::Instantiate(Floor.get(), center, Quat::Identity(), floors);

      // Cells off the outer ring: rows and columns 1 to 3 in a 5 x 5 grid, none when a side is
      // below 3. Only their walls can be drawn for a knock-out, which keeps the outer border out
      // of the draw.
      const bool interior = row >= 1 && row <= Rows - 2 && column >= 1 && column <= Columns - 2;
      bool anyWall = false;
      for (int side = 0; side < 4; ++side) {
        if (!HasWall(cell, side)) continue;
        anyWall = true;
        GameObject* w =
            GameObject::Instantiate(Wall.get(), EdgePoint(center.x, center.z, side) + wallOffset,
                                    Quat::Euler(0, kSides[side].angle, 0), walls);
        if (!w) continue;
        ++built_.stats.wallsPlaced;
        allWalls.push_back(w);
        if (interior) removableWalls.push_back(w);
      }
      if (anyWall) SpawnWallDecal(cell, center.x, center.z);

      // The same distance test as in the goal count, so the cells counted there are the ones given
      // tombs here. A cell is listed only when its tomb was really created.
      if (cell.IsGoal && EnemySpawnerPrefab && (center.x > 2 || center.z > 2))
        if (GameObject::Instantiate(EnemySpawnerPrefab.get(), {center.x, 0.05f, center.z},
                                    Quat::Euler(0, 180, 0), tombs))
          tombCells.emplace_back(row, column);

      SpawnFloorDecal(center.x, center.z);
      SpawnBorderProps(row, column);
    }
  }
  // Needs every cell finished, because the second segment of a shared edge belongs to the
  // neighbouring cell, which may be placed later.
  DeleteSomeWalls(allWalls, removableWalls);
  SpawnPillar();

  MazeBuildStats& st = built_.stats;
  st.walls = m_wallsContainer->transform().ChildCount();
  st.floors = m_floorsContainer->transform().ChildCount();
  st.wallDecals = m_wallDecalsContainer->transform().ChildCount();
  st.floorDecals = m_floorDecalsContainer->transform().ChildCount();
  st.pillars = m_pillarsContainer->transform().ChildCount();
  st.borderProps = m_treesContainer->transform().ChildCount();
  st.tombs = tombCells;
}

// Draws walls and gathers what stands near them, strips the gathered objects from both lists, then
// destroys them. Nothing leaves the lists while drawing, so the same wall can be drawn twice; the
// second draw uses up a count without removing more.
void MazeSpawner::DeleteSomeWalls(std::vector<GameObject*>& allWalls,
                                  std::vector<GameObject*>& removableWalls) {
  GameObject* walls = m_wallsContainer.get();
  GameObject* decals = m_wallDecalsContainer.get();
  // A wall at x = 0 is drawn again without counting; when every removable wall stands there no
  // draw could ever count, so the knock-outs end instead of drawing for ever.
  bool anyCountable = false;
  for (GameObject* w : removableWalls)
    if (w->transform().Position().x != 0) anyCountable = true;

  std::vector<GameObject*> doomed;
  std::unordered_set<GameObject*> seen;
  auto collect = [&](GameObject* g) {
    // The set keeps an object reached by two draws from being destroyed twice.
    if (seen.insert(g).second) doomed.push_back(g);
  };
  auto collectNear = [&](GameObject* container, Vec3 p) {
    if (!container) return;
    // With the default sizes the twin segment is 0.2 away and its decal, moved by 0.05 and then 1,
    // at most 1.25, both under 1.3. A wall meeting this one at a corner is about 3.5 away and
    // stays.
    for (Transform* t : container->transform().Children())
      if (Distance(t->Position(), p) < kKnockOutRadius) collect(t->gameObject());
  };

  int count = 0;
  while (anyCountable && count < m_numWallsToDelete && !removableWalls.empty()) {
    GameObject* w = removableWalls[Random::Range(0, static_cast<int>(removableWalls.size()))];
    const Vec3 p = w->transform().Position();
    if (p.x == 0) continue;
    collectNear(walls, p);
    collectNear(decals, p);
    // Gathered by itself too, in case the caller's list holds a wall that is not a child of the
    // walls container.
    collect(w);
    ++count;
  }
  built_.stats.knockOuts += count;

  // Taken before the lists are stripped, because afterwards the doomed walls are gone from
  // allWalls and could no longer be recognised by it.
  std::unordered_set<GameObject*> wallSet(allWalls.begin(), allWalls.end());
  auto drop = [&](std::vector<GameObject*>& list) {
    std::erase_if(list, [&](GameObject* g) { return seen.count(g) != 0; });
  };
  // Both lists lose the doomed pointers before the objects go, so neither is left holding a
  // destroyed wall.
  drop(allWalls);
  drop(removableWalls);
  for (GameObject* g : doomed) {
    const bool isWall =
        g->transform().Parent() == (walls ? &walls->transform() : nullptr) || wallSet.count(g) != 0;
    if (isWall)
      ++built_.stats.wallsRemoved;
    else
      ++built_.stats.decalsRemoved;
    // At once, so that the navigation-mesh rebuild after the build no longer sees it.
    GameObject::DestroyImmediate(g);
  }
}

// Bakes each wall's mesh with its world matrix, so the result fits only a maze object and collider
// container that stand unrotated and unscaled at the world origin. Null entries are skipped; a
// wall without a renderer adds no geometry but is destroyed all the same.
void MazeSpawner::CombineWallMeshes(std::vector<GameObject*>& allWalls) {
  std::vector<std::pair<MeshPtr, Mat4>> parts;
  MaterialPtr material;
  for (GameObject* w : allWalls) {
    if (!w) continue;
    if (MeshRenderer* r = w->GetComponent<MeshRenderer>()) {
      parts.emplace_back(r->mesh, w->transform().LocalToWorldMatrix());
      // The first material found serves the whole merged mesh.
      if (!material) material = r->material;
    }
    GameObject::DestroyImmediate(w);
  }
  allWalls.clear();

  MeshRenderer* holder = GetComponent<MeshRenderer>();
  if (!holder) holder = gameObject()->AddComponent<MeshRenderer>();
  MeshPtr merged = MeshCombiner::Combine(parts);
  // A null result becomes an empty mesh, so the lines below can use it and the previous mesh is
  // replaced even when there was nothing to merge.
  if (!merged) merged = std::make_shared<MeshData>();
  merged->name = "CombinedWalls";
  holder->mesh = merged;
  if (material) holder->SetMaterial(material);

  GameObject* colliderHolder = m_colliderContainer.get();
  if (!colliderHolder) return;
  MeshCollider* collider = colliderHolder->GetComponent<MeshCollider>();
  if (!collider) collider = colliderHolder->AddComponent<MeshCollider>();
  collider->mesh = merged;
  ++merged->version;
}

GameObject* MazeSpawner::SpawnWallDecal(const MazeCell& cell, float x, float z) {
  GameObject* last = nullptr;
  if (!m_wallDecalsContainer || !wallDecalPrefab) return last;
  Transform* parent = &m_wallDecalsContainer->transform();
  const Vec3 wallOffset = WallOffset();
  for (int side = 0; side < 4; ++side) {
    if (!HasWall(cell, side)) continue;
    const float angle = kSides[side].angle;
    GameObject* d =
        GameObject::Instantiate(wallDecalPrefab.get(), EdgePoint(x, z, side) + wallOffset,
                                Quat::Euler(0, angle, 0), parent);
    if (!d) continue;
    Transform& t = d->transform();
    t.Translate(t.Forward() * kSides[side].decalShift);
    const int roll = Random::Range(0, 360);
    // SetRotation replaces the whole rotation, so the side's angle is given again beside the roll
    // of 0 to 359 degrees.
    t.SetRotation(Quat::Euler(0, angle, static_cast<float>(roll)));
    t.Translate(Vec3::Up());
    last = d;
  }
  return last;
}

// A patch takes three draws from the shared source, the turn and then two sizes; adding or moving
// one changes a seeded level from that cell on.
void MazeSpawner::SpawnFloorDecal(float x, float z) {
  if (!m_floorDecalsContainer || !mossPrefab) return;
  const int turn = Random::Range(0, 360);
  GameObject* d = GameObject::Instantiate(mossPrefab.get(), {x, 0, z},
                                          Quat::Euler(0, static_cast<float>(turn), 0),
                                          &m_floorDecalsContainer->transform());
  if (!d) return;
  Transform& t = d->transform();
  const float sx = Random::Range(4.0f, 15.0f);
  const float sy = Random::Range(4.0f, 15.0f);
  t.SetLocalScale({sx, sy, 1});
  // Lifted before the tilt: so far the decal has only turned about the vertical, so its own up
  // axis and the world's still agree.
  t.Translate({0, 0.1f, 0});
  t.Rotate(Vec3::Right(), 90);  // the upright decal lies flat on the floor
}

// Each side is tested by itself, so a corner cell gets two props and a 1 x 1 maze four; a 5 x 5
// maze gets 20 in all. Positions start from the maze object and do not follow CellWidth or
// AddGaps.
void MazeSpawner::SpawnBorderProps(int row, int column) {
  if (!m_treesContainer || !GoalPrefab) return;
  const Vec3 p = transform().Position();
  const Quat rotation = transform().Rotation();
  Transform* parent = &m_treesContainer->transform();
  auto place = [&](Vec3 at, float turn) {
    if (GameObject* g = GameObject::Instantiate(GoalPrefab.get(), at, rotation, parent))
      g->transform().Rotate(Vec3::Up(), turn);
  };
  const float fr = static_cast<float>(row), fc = static_cast<float>(column);
  if (column == 0) place({p.x - kPropSpacing, p.y, p.z + kPropSpacing * fr}, 90);
  // With 5 columns this side stands at 6 * 5 = 30, one spacing past the front and back props of
  // the last column at 24.
  if (column == Columns - 1)
    place({p.x + kPropSpacing * static_cast<float>(Columns), p.y, p.z + kPropSpacing * fr}, -90);
  if (row == 0) place({p.x + kPropSpacing * fc, p.y, p.z - kPropFrontOffset}, 0);
  if (row == Rows - 1)
    place({p.x + kPropSpacing * fc, p.y, p.z + kPropSpacing * static_cast<float>(Rows)}, 180);
}

// A corner lies half a cell before the centre of cell (r, c), and the loops run one past the grid
// to close the far sides. With width 5 and gap 0.2, c = 0 gives x = -2.5, c = 1 gives 2.7 and c =
// 5 gives 23.5. Each call adds a full new set.
void MazeSpawner::SpawnPillar() {
  if (!Pillar || !m_pillarsContainer) return;
  Transform* parent = &m_pillarsContainer->transform();
  for (int r = 0; r <= Rows; ++r)
    for (int c = 0; c <= Columns; ++c)
      GameObject::Instantiate(Pillar.get(),
                              {(CellWidth + Gap()) * static_cast<float>(c) - CellWidth / 2, 0,
                               (CellHeight + Gap()) * static_cast<float>(r) - CellHeight / 2},
                              Quat::Identity(), parent);
}

// The keys are plain strings, so renaming a member in the code does not rename its entry here. Of
// the building steps, only SpawnMaze and SpawnPillar are registered as methods.
void MazeSpawner::Reflect(Fields& f) {
  f("Algorithm", Algorithm);
  f("FullRandom", FullRandom);
  f("RandomSeed", RandomSeed);
  f("Floor", Floor);
  f("Wall", Wall);
  f("Pillar", Pillar);
  f("Rows", Rows);
  f("Columns", Columns);
  f("CellWidth", CellWidth);
  f("CellHeight", CellHeight);
  f("AddGaps", AddGaps);
  f("GoalPrefab", GoalPrefab);
  f("EnemySpawnerPrefab", EnemySpawnerPrefab);
  f("mossPrefab", mossPrefab);
  f("wallDecalPrefab", wallDecalPrefab);
  f("wallMaterial", wallMaterial);
  f("floorMaterial", floorMaterial);
  f("m_wallsContainer", m_wallsContainer);
  f("m_floorsContainer", m_floorsContainer);
  f("m_wallDecalsContainer", m_wallDecalsContainer);
  f("m_pillarsContainer", m_pillarsContainer);
  f("m_spawnersContainer", m_spawnersContainer);
  f("m_colliderContainer", m_colliderContainer);
  f("m_floorDecalsContainer", m_floorDecalsContainer);
  f("m_treesContainer", m_treesContainer);
  f("m_numWallsToDelete", m_numWallsToDelete);
  f.method("SpawnMaze", &MazeSpawner::SpawnMaze);
  f.method("SpawnPillar", &MazeSpawner::SpawnPillar);
}

}  // namespace ts
