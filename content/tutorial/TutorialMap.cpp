/*
 * Assembles the tutorial level from a small grid of cells. AreaOf assigns cells to areas, and
 * Build walks the grid, laying floor in cells that have an area and closing the edges where
 * neighbouring areas differ, with a gate where kGates lists one and a wall elsewhere. Sets of grid
 * keys stop shared edges and corners from being built twice. The script, tombs and first zombie
 * follow, and the navigation mesh is built once the scenery stands.
 */
#include "content/tutorial/TutorialMap.h"

#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "content/maze/MazeLayout.h"
#include "content/maze/MazeTemplates.h"
#include "content/templates/Templates.h"
#include "content/tutorial/GateModel.h"
#include "content/tutorial/HintBanner.h"
#include "enemies/Gate.h"
#include "enemies/Spawner.h"
#include "enemies/Tutorial.h"
#include "enemies/Zombie.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

using L = MazeLayout;

constexpr float kPitch = L::kPitch;
// These bounds have to cover the cells AreaOf accepts; a cell outside them would get no floor or
// walls.
constexpr int kMinRow = 0, kMaxRow = 4, kMinColumn = -3, kMaxColumn = 3;

// The four sides of a cell: Right (+x), Front (+z), Left, Back, with the turn that lays a
// segment built along x onto that side.
struct Side {
  int dr, dc;
  float angle;
};
// The order matters: opposite sides are two places apart, which GateAt uses to turn a side round
// with (side + 2) % 4.
constexpr std::array<Side, 4> kSides{{{0, 1, 90}, {1, 0, 0}, {0, -1, 270}, {-1, 0, 180}}};

// Gates by (row, column, side) of the cell on the near side.
struct GatePlace {
  int row, column, side;
};
// Index 0 is the front of cell (2, 0), towards (3, 0); index 1 is the left of (3, -1) and index 2
// the right of (3, 1). The index also picks the name in GATE_NAMES and the script's m_gate1 to
// m_gate3.
constexpr std::array<GatePlace, 3> kGates{{{2, 0, 1}, {3, -1, 2}, {3, 1, 0}}};

Vec3 CellCenter(int row, int column) {
  return {kPitch * static_cast<float>(column), 0, kPitch * static_cast<float>(row)};
}

// Grid keys of half-pitch points, for telling apart edges and corners already built.
std::pair<int, int> Key(Vec3 p) {
  // With a pitch of 6 the keys count steps of 3: the front edge of cell (2, 0) has its middle at x
  // = 0, z = 15 and gives (0, 5), and its corners at x = -3 and 3 give (-1, 5) and (1, 5).
  // Rounding absorbs float error, so a point reached from two cells gets one key.
  return {static_cast<int>(std::lround(p.x * 2 / kPitch)),
          static_cast<int>(std::lround(p.z * 2 / kPitch))};
}

MaterialPtr IronMaterial() {
  static const MaterialPtr m = [] {
    MaterialPtr iron = Material::Create(Material::Kind::Lit, Color::White());
    iron->name = "gate_iron";
    return iron;
  }();
  return m;
}

GameObject* Container(Scene& scene, GameObject* root, const char* name) {
  return scene.CreateObject(name, &root->transform());
}

int GateAt(int row, int column, int side) {
  // An edge must match from both of its cells, because Build uses whichever it reaches first. Gate
  // 2 is met from (3, -2) on side 0: its entry (3, -1, 2) leads one column left to -2, and (2 + 2)
  // % 4 is 0, so the result is index 1.
  for (int i = 0; i < static_cast<int>(kGates.size()); ++i) {
    const GatePlace& g = kGates[static_cast<size_t>(i)];
    if (g.row == row && g.column == column && g.side == side) return i;
    // The same edge seen from the other cell.
    const Side& s = kSides[static_cast<size_t>(g.side)];
    if (g.row + s.dr == row && g.column + s.dc == column && (g.side + 2) % 4 == side) return i;
  }
  return -1;
}

Gate* BuildGate(Scene& scene, GameObject* parent, const char* name, Vec3 at, float angle) {
  GameObject* g = scene.CreateObject(name, &parent->transform());
  g->transform().SetPosition(at);
  g->transform().SetRotation(Quat::Euler(0, angle, 0));
  g->SetTag("Wall");
  g->AddComponent<MeshRenderer>(GateModel::Mesh(), IronMaterial());
  // As solid as a wall, the whole width of the segment and as high.
  auto* box = g->AddComponent<BoxCollider>();
  box->size = {L::kWallLength, L::kWallHeight, L::kWallThickness};
  box->center = {0, L::kWallHeight / 2, 0};
  return g->AddComponent<Gate>();
}

}  // namespace

int TutorialMap::AreaOf(int row, int column) {
  // Cells off the grid get -1 too, so Build can ask about neighbours without a bounds check.
  if (row >= 0 && row <= 2 && column >= -1 && column <= 1) return 0;
  if (row < 3 || row > 4) return -1;
  if (column >= -1 && column <= 1) return 1;
  if (column >= -3 && column <= -2) return 2;
  if (column >= 2 && column <= 3) return 3;
  return -1;
}

Tutorial* TutorialMap::Build(Scene& scene) {
  GameObject* root = scene.CreateObject(NAME);
  GameObject* floors = Container(scene, root, "Floors");
  GameObject* walls = Container(scene, root, "Walls");
  GameObject* pillars = Container(scene, root, "Pillars");
  GameObject* gates = Container(scene, root, "Gates");
  GameObject* tombs = Container(scene, root, "Spawners");
  GameObject* wallDecals = Container(scene, root, "WallDecals");
  GameObject* floorDecals = Container(scene, root, "FloorDecals");
  GameObject* props = Container(scene, root, "BorderProps");

  const GameObject* floorTile = Templates::Find(MazeTemplates::FLOOR_TILE);
  const GameObject* wall = Templates::Find(MazeTemplates::WALL_SEGMENT);
  const GameObject* pillar = Templates::Find(MazeTemplates::PILLAR);
  const GameObject* tomb = Templates::Find(MazeTemplates::TOMB);
  const GameObject* wallDecal = Templates::Find(MazeTemplates::WALL_DECAL);
  const GameObject* moss = Templates::Find(MazeTemplates::FLOOR_DECAL);
  const GameObject* tree = Templates::Find(MazeTemplates::BORDER_PROP);

  std::array<Gate*, 3> gateParts{};
  std::set<std::pair<int, int>> edges, corners, trees;
  auto pillarAt = [&](Vec3 p) {
    if (pillar && corners.insert(Key(p)).second)
      GameObject::Instantiate(pillar, p, Quat::Identity(), &pillars->transform());
  };

  for (int row = kMinRow; row <= kMaxRow; ++row) {
    for (int column = kMinColumn; column <= kMaxColumn; ++column) {
      const int area = AreaOf(row, column);
      if (area < 0) continue;
      const Vec3 center = CellCenter(row, column);
      if (floorTile) GameObject::Instantiate(floorTile, center, Quat::Identity(), &floors->transform());
      if (moss) {
        // A moss patch on most cells, turned and stretched at random as in the mazes.
        GameObject* d = GameObject::Instantiate(
            moss, center + Vec3{Random::Range(-1.5f, 1.5f), 0, Random::Range(-1.5f, 1.5f)},
            Quat::Euler(0, static_cast<float>(Random::Range(0, 360)), 0), &floorDecals->transform());
        Transform& t = d->transform();
        t.SetLocalScale({Random::Range(4.0f, 12.0f), Random::Range(4.0f, 12.0f), 1});
        t.Translate({0, 0.1f, 0});
        t.Rotate(Vec3::Right(), 90);
      }

      for (int side = 0; side < 4; ++side) {
        const Side& s = kSides[static_cast<size_t>(side)];
        const int neighbour = AreaOf(row + s.dr, column + s.dc);
        // Cells of one area stay open to each other. A neighbour outside the map returns -1, which
        // differs from any area, so the outer boundary is closed by the same test.
        if (neighbour == area) continue;
        const Vec3 d{static_cast<float>(s.dc), 0, static_cast<float>(s.dr)};
        const Vec3 mid = center + d * (kPitch / 2);
        // An edge between two areas comes up once from either cell; the first visit builds it and
        // the second stops here.
        if (!edges.insert(Key(mid)).second) continue;
        // Swapping x and z turns the direction across the edge into one along it: (1, 0, 0)
        // becomes (0, 0, 1).
        const Vec3 along{d.z, 0, d.x};
        pillarAt(mid + along * (kPitch / 2));
        pillarAt(mid - along * (kPitch / 2));

        if (const int g = GateAt(row, column, side); g >= 0) {
          gateParts[static_cast<size_t>(g)] =
              BuildGate(scene, gates, GATE_NAMES[g], mid, s.angle);
          continue;
        }
        if (wall) GameObject::Instantiate(wall, mid, Quat::Euler(0, s.angle, 0), &walls->transform());
        if (wallDecal && Random::Range(0, 3) == 0) {
          GameObject* w = GameObject::Instantiate(wallDecal, mid, Quat::Euler(0, s.angle, 0),
                                                  &wallDecals->transform());
          w->transform().SetRotation(
              Quat::Euler(0, s.angle, static_cast<float>(Random::Range(0, 360))));
          w->transform().Translate(Vec3::Up());
        }
        // Dead trees stand outside the map's outer walls.
        if (neighbour < 0 && tree) {
          const Vec3 at = mid + d * 3.2f + along * Random::Range(-1.0f, 1.0f);
          // The key rounds to the middle of the outside cell, so a cell that borders the map on
          // two sides gets one tree. Cell (2, 2) is reached from (2, 1) near x = 12.2, z = 12 and
          // from (3, 2) near x = 12, z = 11.8; both give (4, 4).
          if (trees.insert(Key(at)).second)
            GameObject::Instantiate(tree, at, Quat::Euler(0, s.angle + 180, 0), &props->transform());
        }
      }
    }
  }

  // The navigation mesh over the map; the tombs stand off it as in the mazes.
  NavMeshSurface* surface = root->AddComponent<NavMeshSurface>();
  surface->layerMask = ~(1 << MazeTemplates::TombLayer());

  Tutorial* script = scene.CreateObject("Tutorial")->AddComponent<Tutorial>();
  script->m_gate1 = gateParts[0];
  script->m_gate2 = gateParts[1];
  script->m_gate3 = gateParts[2];
  script->m_mazeNavMesh = surface;

  std::array<Spawner*, 3> sleepers{};
  // Without a tomb template the loop does not run and the script's three spawners are set to null.
  for (size_t i = 0; i < sleepers.size() && tomb; ++i) {
    GameObject* t = GameObject::Instantiate(tomb, TOMB_POSITIONS[i], Quat::Euler(0, 180, 0),
                                            &tombs->transform());
    t->SetName(TOMB_NAMES[i]);
    sleepers[i] = t->GetComponent<Spawner>();
    if (sleepers[i]) sleepers[i]->SetEnabled(false);  // woken by the script
  }
  script->spawner1 = sleepers[0];
  script->spawner2 = sleepers[1];
  script->spawner3 = sleepers[2];

  if (Zombie* prefab = Templates::ZombieTemplate()) {
    // The weakest kind, so that the first lesson is one clean shot.
    Zombie* first = GameObject::Instantiate(prefab, ZOMBIE_POSITION, Quat::Euler(0, 200, 0),
                                            &root->transform());
    first->zombieConfigIndex = 0;
    first->gameObject()->SetName(ZOMBIE_NAME);
    first->transform().SetParent(nullptr);
    script->zombie1 = first;
  }

  // Comes after the floors, walls and closed gates: a mesh built earlier would not take them into
  // account.
  surface->BuildNavMesh();
  HintBanner::Create(scene, script);
  return script;
}

}  // namespace ts
