#pragma once
// Builds a maze level on the maze object: runs a generator over a Rows x Columns grid and turns
// the finished grid into a floor tile per cell, a wall segment per wall flag, tombs on the dead
// ends, a few knocked-out interior walls (loops) and the dressing: a decal on every wall, a moss
// patch on every cell, props along the outside and pillars at the grid corners.
//
// The maze object has eight children, in this order: walls, floors, wall decals, pillars, tombs,
// collider, floor decals, border props. It stands at the world origin, so cell positions are
// world positions: the centre of cell (row, column) is ((CellWidth + gap) * column, 0,
// (CellHeight + gap) * row), with gap 0.2 when AddGaps is set. Column runs along +x (Right) and
// row along +z (Front).
#include <memory>
#include <vector>

#include "maze/MazeBuildStats.h"
#include "maze/MazeGenerationAlgorithm.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace ts {

class BasicMazeGenerator;
class MazeCell;

class MazeSpawner : public Component {
  TS_COMPONENT(MazeSpawner)

 public:
  // Largest grid side built: the depth-first generator recurses once per cell of its path.
  static constexpr int kMaxSide = 100;
  // Extra space between neighbouring cells when AddGaps is set.
  static constexpr float kGap = 0.2f;
  // Knock-outs take every wall segment and decal this close to the drawn wall.
  static constexpr float kKnockOutRadius = 1.3f;

  MazeGenerationAlgorithm Algorithm = MazeGenerationAlgorithm::PureRecursive;
  // When false, the shared random source is re-seeded with RandomSeed before generation, which
  // also fixes every later draw of the level.
  bool FullRandom = false;
  int RandomSeed = 12345;
  Ref<GameObject> Floor;   // floor tile, one per cell
  Ref<GameObject> Wall;    // wall segment; its own world position offsets every wall
  Ref<GameObject> Pillar;  // corner pillar; may be unset (no pillars)
  int Rows = 5;            // grid rows (z direction)
  int Columns = 5;         // grid columns (x direction)
  float CellWidth = 5;     // along x
  float CellHeight = 5;    // along z
  bool AddGaps = true;
  Ref<GameObject> GoalPrefab;          // border prop
  Ref<GameObject> EnemySpawnerPrefab;  // tomb; unset: no tombs
  Ref<GameObject> mossPrefab;          // floor decal
  Ref<GameObject> wallDecalPrefab;     // wall decal
  MaterialPtr wallMaterial;            // kept for the scene; the build does not read them
  MaterialPtr floorMaterial;
  int m_numWallsToDelete = 0;

  // Takes the eight children of the maze object as the containers.
  void Awake() override;

  // Builds the whole maze under the containers. Meant to run once per level.
  void SpawnMaze();
  // Knocks out up to m_numWallsToDelete walls drawn from `removableWalls`, with every wall
  // segment and wall decal within kKnockOutRadius of each; removes the destroyed objects from
  // both lists.
  void DeleteSomeWalls(std::vector<GameObject*>& allWalls,
                       std::vector<GameObject*>& removableWalls);
  // Replaces the walls by one merged mesh on the maze object, which also becomes the collision
  // shape of the collider container's mesh collider. The walls are destroyed and the list
  // emptied. Not part of SpawnMaze.
  void CombineWallMeshes(std::vector<GameObject*>& allWalls);

  // Dressing. A decal on every flagged wall of the cell centred at (x, z); the last one placed,
  // or nullptr when the cell has no wall flag.
  GameObject* SpawnWallDecal(const MazeCell& cell, float x, float z);
  // A moss patch of random turn and size at the cell centre (x, z).
  void SpawnFloorDecal(float x, float z);
  // Props outside the maze beside a border cell, at a spacing of 6 units per cell.
  void SpawnBorderProps(int row, int column);
  // A pillar at every grid corner, (Rows + 1) x (Columns + 1); none when Pillar is unset.
  void SpawnPillar();

  float Gap() const { return AddGaps ? kGap : 0.0f; }
  // World centre of cell (row, column).
  Vec3 CellCenter(int row, int column) const;

  // The generator of the last build (null before it); it keeps the finished grid.
  const std::shared_ptr<BasicMazeGenerator>& MazeGenerator() const { return built_.mMazeGenerator; }
  const MazeBuildStats& BuildStats() const { return built_.stats; }
  // Container i (0-7) as taken at creation, or nullptr.
  GameObject* Container(int index) const;

  void Reflect(Fields& f) override;

 private:
  // One wall flag of a cell: where its segment and decal stand and how they turn.
  struct Side {
    float dx, dz;      // edge point from the cell centre, in half cell sizes
    float angle;       // turn about the vertical, degrees
    float decalShift;  // decal move along its own forward
  };
  static const Side kSides[4];  // Right, Front, Left, Back
  static bool HasWall(const MazeCell& cell, int side);
  Vec3 EdgePoint(float x, float z, int side) const;
  Vec3 WallOffset() const;
  bool ContainersReady();

  Ref<GameObject> m_wallsContainer;
  Ref<GameObject> m_floorsContainer;
  Ref<GameObject> m_wallDecalsContainer;
  Ref<GameObject> m_pillarsContainer;
  Ref<GameObject> m_spawnersContainer;
  Ref<GameObject> m_colliderContainer;
  Ref<GameObject> m_floorDecalsContainer;
  Ref<GameObject> m_treesContainer;

  // What a build made: runtime state, not listed in Reflect(), so a copy has built nothing.
  struct Built {
    std::shared_ptr<BasicMazeGenerator> mMazeGenerator;
    MazeBuildStats stats;
  };
  Built built_;
};

}  // namespace ts
