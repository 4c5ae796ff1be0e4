#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/render/StaticBatching.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

// Stands in for a collider: batching must leave other components alone.
class Marker : public Component {
  TS_COMPONENT(Marker)
};

class StaticBatchingTest : public test::SceneFixture {
 protected:
  MeshPtr cube = test::Cube();
  MeshPtr floor = test::Plane(4);
  MaterialPtr stone = Material::Create(Material::Kind::Lit, Color::White(), nullptr, "Stone");
  MaterialPtr grass = Material::Create(Material::Kind::Lit, Color::White(), nullptr, "Grass");
  GameObject* root = nullptr;
  std::vector<MeshRenderer*> walls, floors;

  void Build() {
    Load([&](Scene& s) {
      root = s.CreateObject("Maze");
      root->transform().SetPosition({100, 0, 0});  // not at the origin: the batch follows the root
      GameObject* wallsC = s.CreateObject("Walls", &root->transform());
      GameObject* floorsC = s.CreateObject("Floors", &root->transform());
      for (int i = 0; i < 6; ++i) {
        GameObject* w = s.CreateObject("Wall", &wallsC->transform());
        w->transform().SetLocalPosition({static_cast<float>(i) * 4, 1, 0});
        w->transform().SetLocalScale({4, 2, 0.2f});
        w->AddComponent<Marker>();
        walls.push_back(w->AddComponent<MeshRenderer>(cube, stone));
      }
      for (int i = 0; i < 4; ++i) {
        GameObject* f = s.CreateObject("Floor", &floorsC->transform());
        f->transform().SetLocalPosition({static_cast<float>(i) * 4, 0, 2});
        floors.push_back(f->AddComponent<MeshRenderer>(floor, grass));
      }
    });
  }
  static size_t Vertices(const StaticBatch& b) {
    size_t n = 0;
    for (MeshRenderer* r : b.Outputs()) n += r->mesh->positions.size();
    return n;
  }
};

TEST_F(StaticBatchingTest, MergesByMaterialAndSwitchesOffTheOriginals) {
  Build();
  walls[5]->SetColor({1, 0, 0, 1});  // an own colour keeps its own batch
  StaticBatch* batch = StaticBatching::Combine(root);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->SourceCount(), 10u);
  auto outputs = batch->Outputs();
  ASSERT_EQ(outputs.size(), 3u);
  size_t stoneVerts = 0, grassVerts = 0, redVerts = 0;
  for (MeshRenderer* r : outputs) {
    EXPECT_TRUE(r->Enabled());
    EXPECT_TRUE(r->IsBatchOutput());
    if (r->GetMaterial() == grass)
      grassVerts = r->mesh->positions.size();
    else if (r->HasOwnColor())
      redVerts = r->mesh->positions.size();
    else
      stoneVerts = r->mesh->positions.size();
  }
  EXPECT_EQ(stoneVerts, 5 * 24u);
  EXPECT_EQ(grassVerts, 4 * 4u);
  EXPECT_EQ(redVerts, 24u);
  for (MeshRenderer* r : walls) {
    EXPECT_FALSE(r->Enabled());
    EXPECT_TRUE(r->IsStaticBatched());
    EXPECT_TRUE(r->GetComponent<Marker>()->Enabled());
    EXPECT_TRUE(r->gameObject()->ActiveSelf());
  }
  // Vertices are baked: the first wall's corner sits where the wall put it in the world.
  MeshRenderer* stoneOut = nullptr;
  for (MeshRenderer* r : outputs)
    if (r->GetMaterial() == stone && !r->HasOwnColor()) stoneOut = r;
  ASSERT_NE(stoneOut, nullptr);
  Vec3 expected = walls[0]->transform().TransformPoint(cube->positions[0]);
  EXPECT_LT(Distance(stoneOut->transform().TransformPoint(stoneOut->mesh->positions[0]), expected),
            1e-4f);
  // A second call finds nothing new to merge.
  EXPECT_EQ(StaticBatching::Combine(root), nullptr);
}

TEST_F(StaticBatchingTest, FollowsMaterialChangesAndRemovedSources) {
  Build();
  StaticBatch* batch = StaticBatching::Combine(root);
  ASSERT_NE(batch, nullptr);
  ASSERT_EQ(batch->BatchCount(), 2u);
  // The level dresses its walls and floors with the world's material after the build.
  auto world = Material::Create(Material::Kind::Lit, Color::White(), nullptr, "World1");
  for (MeshRenderer* r : walls) r->SetMaterial(world);
  for (MeshRenderer* r : floors) r->SetMaterial(world);
  Frames(1);
  ASSERT_EQ(batch->BatchCount(), 1u);
  EXPECT_EQ(batch->Outputs()[0]->GetMaterial(), world);
  EXPECT_EQ(Vertices(*batch), 6 * 24u + 4 * 4u);
  // A knocked-out wall and a hidden floor tile leave the merged mesh.
  GameObject::DestroyImmediate(walls[0]->gameObject());
  floors[0]->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(batch->SourceCount(), 9u);
  EXPECT_EQ(Vertices(*batch), 5 * 24u + 3 * 4u);
  // Removing the batch shows the originals again.
  GameObject::DestroyImmediate(batch->gameObject());
  EXPECT_TRUE(walls[1]->Enabled());
  EXPECT_FALSE(walls[1]->IsStaticBatched());
}

}  // namespace
}  // namespace ts
