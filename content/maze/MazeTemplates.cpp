#include "content/maze/MazeTemplates.h"

#include <algorithm>

#include "content/materials/MazeMaterials.h"
#include "content/maze/MazeLayout.h"
#include "content/maze/MazeModels.h"
#include "content/models/ModelMesh.h"
#include "content/models/TombModel.h"
#include "enemies/Spawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"

namespace ts {

namespace {

using L = MazeLayout;

constexpr int kPreferredTombLayer = 11;

MeshRenderer* Draw(GameObject* g, MeshPtr mesh, const char* material, bool shadows = true) {
  MeshRenderer* r = g->AddComponent<MeshRenderer>(std::move(mesh), MazeMaterials::Find(material));
  r->castShadows = shadows;
  return r;
}

BoxCollider* Box(GameObject* g, Vec3 size, Vec3 center) {
  BoxCollider* c = g->AddComponent<BoxCollider>();
  c->size = size;
  c->center = center;
  return c;
}

// The tomb model's parts carry their meshes; each gets a renderer in the stone material (the
// vertex colours tell stone from earth and moss).
void DrawModelParts(GameObject* g) {
  for (ModelMesh* part : g->GetComponentsInChildren<ModelMesh>(true))
    if (!part->gameObject()->GetComponent<MeshRenderer>())
      part->Draw(MazeMaterials::Find(MazeMaterials::TOMB_GRANITE));
}

}  // namespace

int MazeTemplates::TombLayer() {
  return std::max(0, Layers::Ensure(TOMB_LAYER, kPreferredTombLayer));
}

void MazeTemplates::Build(Scene& store) {
  GameObject* floor = store.CreateObject(FLOOR_TILE);
  floor->SetTag("Floor");
  // Nothing lies below the floor for it to shade.
  Draw(floor, MazeModels::FloorTile(), MazeMaterials::PACKED_DIRT, false);
  Box(floor, {L::kPitch, L::kFloorThickness, L::kPitch}, {0, -L::kFloorThickness / 2, 0});

  GameObject* wall = store.CreateObject(WALL_SEGMENT);
  wall->SetTag("Wall");
  Draw(wall, MazeModels::WallSegment(), MazeMaterials::CRYPT_STONE);
  Box(wall, {L::kWallLength, L::kWallHeight, L::kWallThickness}, {0, L::kWallHeight / 2, 0});

  GameObject* pillar = store.CreateObject(PILLAR);
  Draw(pillar, MazeModels::Pillar(), MazeMaterials::PILLAR_STONE);
  // As thick as the walls, so the navigation mesh runs straight along a wall past its pillars.
  Box(pillar, {L::kWallThickness, L::kPillarHeight, L::kWallThickness},
      {0, L::kPillarHeight / 2, 0});

  GameObject* tomb = store.CreateObject(TOMB);
  tomb->SetTag("Spawner");
  tomb->SetLayer(TombLayer());
  tomb->AddComponent<Spawner>();
  tomb->AddComponent<AudioSource>();
  // Around the gravestone and the mound, both scaled up to suit the 6-unit cells.
  Box(tomb, {1.8f, 1.7f, 3.2f}, {0, 0.85f, 0});
  TombModel::Parts model = TombModel::Build(store, &tomb->transform());
  model.root->SetName("Model");
  model.root->transform().SetLocalScale(Vec3::One() * L::kTombScale);
  model.root->SetLayerRecursively(tomb->Layer());
  DrawModelParts(model.root);

  GameObject* wallDecal = store.CreateObject(WALL_DECAL);
  Draw(wallDecal, MazeModels::WallDecal(), MazeMaterials::WALL_GRIME, false)->receiveShadows = true;

  GameObject* floorDecal = store.CreateObject(FLOOR_DECAL);
  Draw(floorDecal, MazeModels::FloorDecal(), MazeMaterials::MOSS_PATCH, false);

  GameObject* prop = store.CreateObject(BORDER_PROP);
  MeshRenderer* tree = Draw(prop, MazeModels::BorderProp(), MazeMaterials::BONE_WHITE);
  tree->lods = {MazeModels::BorderPropCoarse()};
  auto* lod = prop->AddComponent<LodGroup>();
  lod->center = {0, 2, 0};
  lod->size = 4;
  lod->level1Height = 0.12f;  // a quarter of the follow camera's view of it
  lod->level2Height = 0;
  tree->lodGroup = lod;
}

}  // namespace ts
