#include "content/boss/BossArena.h"

#include <cmath>

#include "combat/Hero.h"
#include "content/boss/BossArenaLook.h"
#include "content/boss/BossObject.h"
#include "content/effects/EffectParts.h"
#include "content/materials/MazeMaterials.h"
#include "content/maze/MazeModels.h"
#include "content/maze/MazeTemplates.h"
#include "content/maze/WorldsTable.h"
#include "content/models/MeshBuilder.h"
#include "game/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace ts {

namespace {

constexpr float kPitch = 6.0f;  // floor tiles and wall segments
constexpr float kWallThickness = 0.4f;
constexpr Color kWhite = Color::White();
constexpr Color kShade{0.8f, 0.8f, 0.8f};
constexpr Color kDark{0.6f, 0.6f, 0.6f};

Mat4 At(Vec3 p, Vec3 e = {}, Vec3 s = Vec3::One()) {
  return MeshBuilder::Place(p, e, s);
}

// A cover pillar: a broken column, an eight-sided shaft on a square plinth whose top has
// snapped off at a slant, big enough to hide the hero.
MeshPtr CoverPillarMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Arena/CoverPillar");
    b.SetFlatShading(true);
    b.Box({1.9f, 0.5f, 1.9f}, kShade, At({0, 0.25f, 0}));
    b.Box({1.6f, 0.2f, 1.6f}, kDark, At({0, 0.6f, 0}));
    b.Cylinder(0.78f, 0.72f, 2.8f, 8, kWhite, At({0, 2.1f, 0}, {0, 22.5f, 0}));
    b.Cylinder(0.72f, 0.5f, 0.9f, 8, kWhite, At({0.08f, 3.7f, 0}, {8, 22.5f, -10}));
    // The fallen drum at its foot.
    b.Cylinder(0.6f, 0.6f, 0.9f, 8, kShade, At({1.2f, 0.45f, 0.9f}, {90, 30, 0}));
    return b.Build();
  }();
  return mesh;
}

// The blocks of a broken wall along x: left end, width, height.
struct Block {
  float x0, width, height;
};
constexpr Block kBroken[] = {
    {-3.0f, 1.4f, 3.0f}, {-1.6f, 1.2f, 2.4f}, {-0.4f, 1.3f, 1.6f},
    {0.9f, 1.1f, 2.1f},  {2.0f, 1.0f, 2.8f},
};
constexpr float kBrokenThickness = 0.7f;

MeshPtr BrokenWallMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Arena/BrokenWall");
    for (const Block& k : kBroken) {
      b.Box({k.width, k.height, kBrokenThickness}, kWhite,
            At({k.x0 + k.width / 2, k.height / 2, 0}));
      // A jagged top: a tilted stone on every block.
      b.Box({k.width * 0.6f, 0.3f, kBrokenThickness * 0.9f}, kShade,
            At({k.x0 + k.width * 0.4f, k.height + 0.05f, 0}, {0, 0, k.x0 > 0 ? 12.0f : -12.0f}));
    }
    // Fallen stones at its foot.
    for (int i = 0; i < 6; ++i) {
      const float x = -2.6f + static_cast<float>(i) * 1.0f;
      const float z = (i % 2 ? 0.75f : -0.8f);
      const float s = 0.3f + 0.08f * static_cast<float>(i % 3);
      b.Box({s * 1.4f, s, s}, kDark, At({x, s / 2, z}, {0, 30.0f * static_cast<float>(i), 10}));
    }
    return b.Build();
  }();
  return mesh;
}

// A brazier: an iron bowl on a tripod.
MeshPtr BrazierMesh() {
  static const MeshPtr mesh = [] {
    MeshBuilder b("Arena/Brazier");
    const Color iron{0.18f, 0.17f, 0.16f};
    for (int i = 0; i < 3; ++i)
      b.Cylinder(0.05f, 0.05f, 1.3f, 4, iron,
                 At({0, 0.62f, 0}, {0, 120.0f * static_cast<float>(i), 14}) * At({0.18f, 0, 0}));
    b.Cylinder(0.25f, 0.6f, 0.4f, 8, iron, At({0, 1.35f, 0}));
    b.Cylinder(0.55f, 0.55f, 0.05f, 8, {0.9f, 0.45f, 0.1f}, At({0, 1.5f, 0}));
    return b.Build();
  }();
  return mesh;
}

MeshRenderer* Draw(GameObject* g, MeshPtr mesh, const MaterialPtr& material) {
  return g->AddComponent<MeshRenderer>(std::move(mesh), material);
}

// A solid tagged box of the level: bullets, sight lines and grenade blasts stop at walls, and
// the navigation mesh keeps agents off them.
GameObject* Solid(Scene& scene, Transform* parent, const char* name, const char* tag, Vec3 center,
                  Vec3 size, float turn = 0) {
  GameObject* g = scene.CreateObject(name, parent);
  g->SetTag(tag);
  g->transform().SetPosition(center);
  g->transform().SetRotation(Quat::Euler(0, turn, 0));
  BoxCollider* box = g->AddComponent<BoxCollider>();
  box->size = size;
  return g;
}

// A shown part, untagged (the arena's look dresses it).
GameObject* Shown(Scene& scene, Transform* parent, const char* name, Vec3 position, float turn,
                  MeshPtr mesh, const MaterialPtr& material) {
  GameObject* g = scene.CreateObject(name, parent);
  g->transform().SetPosition(position);
  g->transform().SetRotation(Quat::Euler(0, turn, 0));
  Draw(g, std::move(mesh), material);
  return g;
}

void AddFire(Scene& scene, Transform* parent, Vec3 at) {
  GameObject* g = scene.CreateObject("Fire", parent);
  g->transform().SetPosition(at);
  ParticleSystem* p = EffectParts::Add(g, Material::Blend::Additive);
  p->loop = true;
  p->duration = 1.0f;
  p->burstCount = 0;
  p->emissionRate = 24;
  p->maxParticles = 60;
  p->startLifetime = {0.5f, 0.9f};
  p->startSpeed = {0.8f, 1.6f};
  p->startSize = {0.35f, 0.6f};
  p->sizeOverLifeEnd = 0.2f;
  p->startColor = {1.0f, 0.7f, 0.25f, 1};
  p->endColor = {0.9f, 0.2f, 0.05f, 0};
  p->shape = ParticleSystem::Shape::Cone;
  p->shapeRadius = 0.35f;
  p->coneAngle = 10;
}

}  // namespace

GameObject* BossArena::BuildArena(Scene& scene) {
  GameObject* arena = scene.CreateObject("Arena");
  Transform* root = &arena->transform();
  Transform* shown = &scene.CreateObject("Dressing", root)->transform();
  BossArenaLook* look = arena->AddComponent<BossArenaLook>();
  look->worldMazesConfig = WorldsTable::Default();
  const MaterialPtr wallMaterial = MazeMaterials::Find(MazeMaterials::CRYPT_STONE);
  const MaterialPtr floorMaterial = MazeMaterials::Find(MazeMaterials::PACKED_DIRT);
  const float h = HALF_SIZE;
  auto wall = [&](const char* name, Vec3 p, float turn, MeshPtr mesh) {
    GameObject* g = Shown(scene, shown, name, p, turn, std::move(mesh), wallMaterial);
    look->walls.push_back(g->GetComponent<MeshRenderer>());
    return g;
  };

  // The ground: one collider, shown as tiles.
  Solid(scene, root, "Ground", "Floor", {0, -0.5f, 0}, {2 * h + 2, 1, 2 * h + 2});
  const int tiles = static_cast<int>(2 * h / kPitch + 0.5f);
  for (int i = 0; i < tiles; ++i)
    for (int j = 0; j < tiles; ++j) {
      const Vec3 p{-h + kPitch * (static_cast<float>(i) + 0.5f), 0,
                   -h + kPitch * (static_cast<float>(j) + 0.5f)};
      GameObject* g = Shown(scene, shown, "Tile", p, 0, MazeModels::FloorTile(), floorMaterial);
      look->floors.push_back(g->GetComponent<MeshRenderer>());
    }

  // The outer walls: one collider per side, shown as segments with pillars at the joints.
  const float w = h + kWallThickness / 2;
  const MaterialPtr pillarMaterial = MazeMaterials::Find(MazeMaterials::PILLAR_STONE);
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float at = side % 2 == 0 ? -w : w;
    const Vec3 center = alongX ? Vec3{0, WALL_HEIGHT / 2, at} : Vec3{at, WALL_HEIGHT / 2, 0};
    Solid(scene, root, "OuterWall", "Wall", center,
          {2 * h + 2 * kWallThickness, WALL_HEIGHT, kWallThickness}, alongX ? 0.0f : 90.0f);
    for (int k = 0; k < tiles; ++k) {
      const float u = -h + kPitch * (static_cast<float>(k) + 0.5f);
      wall("WallSegment", alongX ? Vec3{u, 0, at} : Vec3{at, 0, u}, alongX ? 0.0f : 90.0f,
           MazeModels::WallSegment());
    }
    for (int k = 0; k <= tiles; ++k) {
      const float u = -h + kPitch * static_cast<float>(k);
      Shown(scene, shown, "Pillar", alongX ? Vec3{u, 0, at} : Vec3{at, 0, u}, 0,
            MazeModels::Pillar(), pillarMaterial);
    }
  }

  // Cover: pillars and broken walls scattered so that every part of the yard has some.
  const Vec3 pillars[] = {{-7, 0, -7},  {7, 0, -7},   {-7, 0, 7},    {7, 0, 7},
                          {-14, 0, 13}, {14, 0, -12}, {-15, 0, -14}, {15, 0, 14}};
  for (Vec3 p : pillars) {
    Solid(scene, root, "CoverPillar", "Wall", p + Vec3{0, 2.0f, 0}, {1.6f, 4.0f, 1.6f});
    wall("CoverPillar", p, 0, CoverPillarMesh());
  }
  struct Broken {
    Vec3 at;
    float turn;
  };
  const Broken broken[] = {{{0, 0, -9}, 0},   {{0, 0, 5}, 180},  {{-13, 0, -2}, 90},
                           {{13, 0, 2}, -90}, {{-6, 0, 14}, 20}, {{7, 0, -15}, -15}};
  for (const Broken& b : broken) {
    GameObject* g = wall("BrokenWall", b.at, b.turn, BrokenWallMesh());
    for (const Block& k : kBroken) {
      const Vec3 local{k.x0 + k.width / 2, k.height / 2, 0};
      Solid(scene, root, "BrokenWallBlock", "Wall", g->transform().TransformPoint(local),
            {k.width, k.height, kBrokenThickness}, b.turn);
    }
  }

  // Braziers in the corners light the yard.
  for (float x : {-h + 1.5f, h - 1.5f})
    for (float z : {-h + 1.5f, h - 1.5f}) {
      Shown(scene, shown, "Brazier", {x, 0, z}, 0, BrazierMesh(),
            MazeMaterials::Find(MazeMaterials::BONE_WHITE));
      AddFire(scene, shown, {x, 1.55f, z});
    }

  // Moss on the ground and dead trees beyond the walls (made here, not copied from the
  // templates: copies go to the active scene, and this one may still be loading).
  const MaterialPtr mossMaterial = MazeMaterials::Find(MazeMaterials::MOSS_PATCH);
  const Vec3 spots[] = {{-10, 0, -11}, {4, 0, -3},  {11, 0, 9},   {-4, 0, 10},
                        {-17, 0, 5},   {17, 0, -6}, {-2, 0, -18}, {9, 0, 17}};
  for (size_t i = 0; i < std::size(spots); ++i) {
    GameObject* d = Shown(scene, shown, "Moss", spots[i] + Vec3{0, 0.1f, 0},
                          47.0f * static_cast<float>(i), MazeModels::FloorDecal(), mossMaterial);
    d->GetComponent<MeshRenderer>()->castShadows = false;
    const float s = 6.0f + 2.5f * static_cast<float>(i % 4);
    d->transform().SetLocalScale({s, s * 0.8f, 1});
    d->transform().Rotate(Vec3::Right(), 90);  // the upright decal lies flat on the floor
  }
  const MaterialPtr treeMaterial = MazeMaterials::Find(MazeMaterials::BONE_WHITE);
  const float out = h + 4;
  for (float u = -h; u <= h + 0.1f; u += kPitch)
    for (Vec3 p : {Vec3{u, 0, -out}, Vec3{u, 0, out}, Vec3{-out, 0, u}, Vec3{out, 0, u}})
      Shown(scene, shown, "DeadTree", p, 37.0f * (u + p.x), MazeModels::BorderProp(), treeMaterial);

  // Agents walk the yard; tombs the boss raises stay off the mesh, as in the mazes.
  NavMeshSurface* surface = arena->AddComponent<NavMeshSurface>();
  surface->layerMask = ~(1 << MazeTemplates::TombLayer());
  surface->BuildNavMesh();
  return arena;
}

Boss* BossArena::Build(Scene& scene, GameManager& gm) {
  BuildArena(scene);
  if (Hero* hero = gm.m_hero.get()) {
    hero->transform().SetPosition(HERO_START);
    hero->transform().LookAt(BOSS_START);
  }
  Boss* boss = BossObject::Create(scene, BOSS_START, HERO_START);
  boss->m_teleportZoneBounds = TELEPORT_ZONE;
  return boss;
}

}  // namespace ts
