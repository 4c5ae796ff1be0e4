#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

using test::Cube;

class MeshRendererTest : public test::SceneFixture {};

MeshRenderer* AddBox(Scene& s, const MeshPtr& mesh, const MaterialPtr& mat, Vec3 pos) {
  GameObject* g = s.CreateObject("Box");
  g->transform().SetPosition(pos);
  return g->AddComponent<MeshRenderer>(mesh, mat);
}

TEST_F(MeshRendererTest, SetColorStaysOnItsOwnRenderer) {
  auto mat = Material::Create(Material::Kind::Lit, {0.2f, 0.4f, 0.6f, 1});
  MeshPtr mesh = Cube();
  MeshRenderer *a = nullptr, *b = nullptr;
  Load([&](Scene& s) {
    test::AddFollowCamera(s);
    a = AddBox(s, mesh, mat, {-1, 0, 0});
    b = AddBox(s, mesh, mat, {1, 0, 0});
  });
  a->SetColor({1, 0, 0, 1});
  EXPECT_EQ(a->GetColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(b->GetColor(), mat->color);
  EXPECT_EQ(mat->color, (Color{0.2f, 0.4f, 0.6f, 1}));

  // Both still share one instanced draw, each with its own colour.
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.opaqueBatches.size(), 1u);
  const RenderFrame::Batch& batch = frame.opaqueBatches[0];
  ASSERT_EQ(batch.count, 2u);
  Color c0 = frame.instances[batch.first].color, c1 = frame.instances[batch.first + 1].color;
  EXPECT_TRUE((c0 == a->GetColor() && c1 == b->GetColor()) ||
              (c1 == a->GetColor() && c0 == b->GetColor()));

  // A material change reaches every renderer without an own colour; SetMaterial drops it.
  mat->SetColor({0, 1, 0, 1});
  EXPECT_EQ(b->GetColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(a->GetColor(), (Color{1, 0, 0, 1}));
  a->SetMaterial(mat);
  EXPECT_FALSE(a->HasOwnColor());
  EXPECT_EQ(a->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(MeshRendererTest, RepeatedMeshesBecomeOneInstancedBatchPerMeshAndMaterial) {
  MeshPtr box = Cube(), floor = test::Plane(40);
  auto red = Material::Create(Material::Kind::Lit, {1, 0, 0, 1});
  auto green = Material::Create(Material::Kind::Lit, {0, 1, 0, 1});
  Load([&](Scene& s) {
    test::AddFollowCamera(s);
    test::AddSun(s);
    s.CreateObject("Floor")->AddComponent<MeshRenderer>(floor, green)->castShadows = false;
    for (int i = 0; i < 20; ++i)
      AddBox(s, box, red, {static_cast<float>(i % 5) - 2, 0.5f, static_cast<float>(i / 5) - 2});
    AddBox(s, box, green, {3, 0.5f, 3});                     // same mesh, other material
    AddBox(s, box, red, {0, 0.5f, -40})->SetEnabled(false);  // switched off
    AddBox(s, box, red, {0, 0.5f, -200});                    // far behind the camera
  });
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.opaqueBatches.size(), 3u);
  // The floor goes last, so the depth test skips its parts under the boxes.
  EXPECT_EQ(frame.opaqueBatches.back().mesh, floor);
  int boxes = 0;
  for (const auto& b : frame.opaqueBatches) {
    if (b.mesh == box && b.material == red) boxes = static_cast<int>(b.count);
  }
  EXPECT_EQ(boxes, 20);
  // Shadow casters need no material: the 21 visible boxes share one depth draw, the floor casts
  // none.
  ASSERT_TRUE(frame.shadows);
  ASSERT_EQ(frame.shadowBatches.size(), 1u);
  EXPECT_EQ(frame.shadowBatches[0].count, 21u);
}

// Which batch counts as flat follows edits of its mesh (a bumped version), not the first look.
TEST_F(MeshRendererTest, FlatBatchesFollowEditsOfTheirMesh) {
  MeshPtr box = Cube(), floor = test::Plane(40);
  auto red = Material::Create(Material::Kind::Lit, {1, 0, 0, 1});
  auto green = Material::Create(Material::Kind::Lit, {0, 1, 0, 1});
  Load([&](Scene& s) {
    test::AddFollowCamera(s);
    s.CreateObject("Floor")->AddComponent<MeshRenderer>(floor, green);
    AddBox(s, box, red, {0, 0.5f, 0});
  });
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.opaqueBatches.size(), 2u);
  EXPECT_EQ(frame.opaqueBatches.back().mesh, floor);

  // The box squashed into a tile, the floor raised into a block.
  for (Vec3& p : box->positions) p.y = 0;
  for (Vec3& p : floor->positions) p.y = p.x;
  ++box->version;
  ++floor->version;
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.opaqueBatches.size(), 2u);
  EXPECT_EQ(frame.opaqueBatches.front().mesh, floor);
  EXPECT_EQ(frame.opaqueBatches.back().mesh, box);
}

TEST_F(MeshRendererTest, ShadowMapResolutionFollowsTheView) {
  Camera* cam = nullptr;
  Load([&](Scene& s) {
    cam = test::AddFollowCamera(s);
    test::AddSun(s);
    AddBox(s, Cube(), Material::Default(), {0, 0.5f, 0});
  });
  // Higher cameras see the ground in coarser pixels; the cover is cut at the shadow distance, so
  // beyond it a coarser map does.
  int last = FrameCollector::kMaxShadowMapSize * 2;
  for (float height : {3.0f, 12.0f, 40.0f, 120.0f}) {
    cam->transform().SetPosition({0, height, -height / 2});
    cam->transform().LookAt({});
    FrameCollector collector;
    RenderFrame frame;
    collector.Collect(frame, 1280, 720);
    ASSERT_TRUE(frame.shadows);
    SCOPED_TRACE(height);
    EXPECT_GE(frame.shadowMapSize, FrameCollector::kMinShadowMapSize);
    EXPECT_LE(frame.shadowMapSize, last);
    EXPECT_EQ(frame.shadowMapSize & (frame.shadowMapSize - 1), 0);
    last = frame.shadowMapSize;
  }
  EXPECT_LT(last, FrameCollector::kMaxShadowMapSize);
}

// Three-part models (two parts share a mesh) under a root whose LodGroup makes them one model.
GameObject* AddModel(Scene& s, const MeshPtr& body, const MeshPtr& limb, const MaterialPtr& mat,
                     Vec3 pos) {
  GameObject* root = s.CreateObject("Model");
  root->transform().SetPosition(pos);
  auto* group = root->AddComponent<LodGroup>();
  group->center = {0, 0.5f, 0};
  group->size = 1;
  const std::pair<const MeshPtr*, Vec3> parts[] = {
      {&limb, {-0.4f, 0.5f, 0}}, {&body, {0, 0.5f, 0}}, {&limb, {0.4f, 0.5f, 0}}};
  for (const auto& [mesh, at] : parts) {
    GameObject* g = s.CreateObject("Part", &root->transform());
    g->transform().SetLocalPosition(at);
    g->AddComponent<MeshRenderer>(*mesh, mat)->lodGroup = group;
  }
  return root;
}

TEST_F(MeshRendererTest, PartsOfAModelAreDrawnAsOneMeshPerModelInstance) {
  MeshPtr body = Cube("Body"), limb = Cube("Limb");
  auto mat = Material::Create(Material::Kind::Lit);
  GameObject* oneArm = nullptr;
  Load([&](Scene& s) {
    test::AddFollowCamera(s);
    test::AddSun(s);
    for (int i = 0; i < 4; ++i) AddModel(s, body, limb, mat, {static_cast<float>(i) - 1.5f, 0, 0});
    oneArm = AddModel(s, body, limb, mat, {0, 0, 2});
    AddModel(s, body, limb, mat, {0, 0, -200});  // out of view
  });
  oneArm->transform().GetChild(2)->gameObject()->GetComponent<MeshRenderer>()->SetEnabled(false);
  oneArm->transform().GetChild(1)->gameObject()->GetComponent<MeshRenderer>()->SetColor(
      {1, 0, 0, 1});
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);

  // The four whole models share one draw of their three-part mesh; the one-armed one has a mesh
  // of its own.
  ASSERT_EQ(frame.opaqueBatches.size(), 2u);
  const RenderFrame::Batch* whole = &frame.opaqueBatches[0];
  const RenderFrame::Batch* partial = &frame.opaqueBatches[1];
  if (whole->partCount != 3) std::swap(whole, partial);
  EXPECT_FALSE(whole->mesh);
  ASSERT_EQ(whole->partCount, 3u);
  EXPECT_EQ(whole->count, 4u);
  ASSERT_EQ(partial->partCount, 2u);
  EXPECT_EQ(partial->count, 1u);
  // Each model's entries follow its list of part meshes: the body's entry is the one at a
  // model's root (the limbs sit 0.4 to its sides).
  auto atARoot = [](float x) {
    for (float root : {-1.5f, -0.5f, 0.5f, 1.5f, 0.0f})
      if (std::fabs(x - root) < 0.05f) return true;
    return false;
  };
  for (const RenderFrame::Batch* b : {whole, partial})
    for (uint32_t e = 0; e < b->count * b->partCount; ++e)
      EXPECT_EQ(frame.parts[b->firstPart + e % b->partCount] == body,
                atARoot(frame.instances[b->first + e].model.MultiplyPoint({}).x))
          << "entry " << e;
  const RenderFrame::Instance& redBody =
      frame.instances[partial->first + (frame.parts[partial->firstPart] == body ? 0 : 1)];
  EXPECT_EQ(redBody.color, (Color{1, 0, 0, 1}));
  // The shadow pass groups them the same way.
  int shadowModels = 0;
  for (const auto& b : frame.shadowBatches) shadowModels += b.partCount ? b.count : 0;
  EXPECT_EQ(shadowModels, 5);
}

TEST_F(MeshRendererTest, TransparentPassRunsBackToFrontAndMergesOnlyNeighbours) {
  MeshPtr quad = test::Plane(1);
  auto moss = Material::Create(Material::Kind::Decal, {0, 1, 0, 0.5f});
  auto blood = Material::Create(Material::Kind::Decal, {1, 0, 0, 0.5f});
  Load([&](Scene& s) {
    GameObject* cam = s.CreateObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();  // at the origin looking along +z
    AddBox(s, quad, moss, {0, 0, 10});
    AddBox(s, quad, moss, {0, 0, 20});
    AddBox(s, quad, blood, {0, 0, 15});
    AddBox(s, quad, blood, {0, 0, 5});
    AddBox(s, quad, blood, {0, 0, 4});
  });
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  EXPECT_TRUE(frame.opaqueBatches.empty());
  // Far to near: moss 20, blood 15, moss 10, blood 5 + 4 (neighbours: one draw).
  ASSERT_EQ(frame.transparent.size(), 4u);
  std::vector<std::pair<const Material*, uint32_t>> order;
  float lastZ = 1e9f;
  for (const auto& step : frame.transparent) {
    ASSERT_FALSE(step.particles);
    const auto& b = frame.transparentBatches[step.index];
    order.emplace_back(b.material.get(), b.count);
    float z = frame.instances[b.first].model.At(2, 3);
    EXPECT_LT(z, lastZ);
    lastZ = z;
  }
  EXPECT_EQ(order[0], std::make_pair(static_cast<const Material*>(moss.get()), 1u));
  EXPECT_EQ(order[1], std::make_pair(static_cast<const Material*>(blood.get()), 1u));
  EXPECT_EQ(order[2], std::make_pair(static_cast<const Material*>(moss.get()), 1u));
  EXPECT_EQ(order[3], std::make_pair(static_cast<const Material*>(blood.get()), 2u));
}

// Decals first (far to near among themselves), then alpha-blended particles far to near, then
// additive particles by material: the effects' systems interleave in depth, yet each material
// is one draw.
TEST_F(MeshRendererTest, TransparentPassDrawsDecalsFirstAndAdditiveParticlesByMaterial) {
  MeshPtr quad = test::Plane(1);
  auto blood = Material::Create(Material::Kind::Decal, {1, 0, 0, 0.5f});
  auto dust = Material::Create(Material::Kind::Particle);
  auto glow = Material::Create(Material::Kind::Particle);
  glow->blend = Material::Blend::Additive;
  auto effect = [](Scene& s, const MaterialPtr& m, float z) {
    GameObject* g = s.CreateObject("Fx");
    g->transform().SetPosition({0, 0, z});
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->material = m;
    ps->burstCount = 3;
    ps->startSpeed = {0, 0};
    ps->startLifetime = {5, 5};
  };
  Load([&](Scene& s) {
    GameObject* cam = s.CreateObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();  // at the origin looking along +z
    for (float z : {30.0f, 20.0f, 10.0f}) {
      effect(s, dust, z + 1);
      effect(s, glow, z + 0.5f);
      effect(s, nullptr, z);  // soft additive dots
    }
    AddBox(s, quad, blood, {0, 0, 25});
    AddBox(s, quad, blood, {0, 0, 5});
  });
  Frames(1);
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.transparent.size(), 4u);
  ASSERT_FALSE(frame.transparent[0].particles);
  EXPECT_EQ(frame.transparentBatches[frame.transparent[0].index].count, 2u) << "both decals";
  std::vector<const Material*> order;
  for (size_t i = 1; i < frame.transparent.size(); ++i) {
    ASSERT_TRUE(frame.transparent[i].particles);
    const RenderFrame::ParticleDraw& d = frame.particleDraws[frame.transparent[i].index];
    EXPECT_EQ(d.quadCount, 9u);
    order.push_back(d.material.get());
  }
  EXPECT_EQ(order[0], dust.get());
  EXPECT_TRUE((order[1] == glow.get() && !order[2]) || (!order[1] && order[2] == glow.get()));
  // The dust's systems (three quads each) run far to near.
  const RenderFrame::ParticleDraw& d = frame.particleDraws[frame.transparent[1].index];
  float lastZ = 1e9f;
  for (uint32_t q = 0; q < d.quadCount; q += 3) {
    float z = 0;
    for (uint32_t k = 0; k < 3; ++k)
      z += frame.particleVertices[(d.firstQuad + q + k) * 4].position.z;
    EXPECT_LT(z / 3, lastZ);
    lastZ = z / 3;
  }
}

TEST_F(MeshRendererTest, TemplateCopiesShareTheMeshButNotTheRegistration) {
  MeshPtr box = Cube();
  auto mat = Material::Create(Material::Kind::Lit);
  Scene store("templates", Scene::Kind::TemplateStore);
  GameObject* tmpl = store.CreateObject("Zombie");
  tmpl->AddComponent<MeshRenderer>(box, mat)->SetColor({0.5f, 0.5f, 0.5f, 1});
  Load([&](Scene& s) { test::AddFollowCamera(s); });
  GameObject* a = GameObject::Instantiate(tmpl, {1, 0, 0}, Quat::Identity());
  GameObject* b = GameObject::Instantiate(tmpl, {-1, 0, 0}, Quat::Identity());
  Frames(1);
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.opaqueBatches.size(), 1u);
  EXPECT_EQ(frame.opaqueBatches[0].count, 2u);
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  GameObject::DestroyImmediate(b);
  collector.Collect(frame, 1280, 720);
  ASSERT_EQ(frame.opaqueBatches.size(), 1u);
  EXPECT_EQ(frame.opaqueBatches[0].count, 1u);
}

}  // namespace
}  // namespace ts
