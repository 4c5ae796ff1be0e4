#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/LodGroup.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

TEST(LodGroupPick, SizeThresholdsWithHysteresisBothWays) {
  const std::array<float, 2> heights{0.1f, 0.05f};
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    int current;
    float height;
    int expected;
  } cases[] = {
      {0, 0.5f, 0},   {0, 0.09f, 0},  // inside the band below 0.1: stays fine
      {0, 0.079f, 1},                 // below 0.1 × 0.8
      {0, 0.01f, 2},                  // straight down two levels
      {1, 0.11f, 1},                  // inside the band above 0.1: stays coarse
      {1, 0.121f, 0},                 // above 0.1 × 1.2
      {1, 0.045f, 1}, {1, 0.039f, 2}, {2, 0.055f, 2},
      {2, 0.061f, 1}, {2, 0.2f, 0},    // straight up two levels
      {2, kInf, 0},                    // no camera or inside the model
      {1, kNaN, 1},                    // no answer keeps the level
      {7, 0.09f, 1},  {-3, 0.02f, 2},  // a level out of range is brought back first
  };
  for (const Case& c : cases)
    EXPECT_EQ(LodGroup::Pick(c.current, c.height, heights, 0.2f), c.expected)
        << "from " << c.current << " at " << c.height;

  // A height of 0 ends the list: one coarse level only.
  const std::array<float, 2> one{0.1f, 0.0f};
  EXPECT_EQ(LodGroup::Pick(0, 0.001f, one, 0.2f), 1);
  EXPECT_EQ(LodGroup::Pick(2, 0.001f, one, 0.2f), 1);
  // Without hysteresis the heights are exact boundaries.
  EXPECT_EQ(LodGroup::Pick(0, 0.0999f, heights, 0.0f), 1);
  EXPECT_EQ(LodGroup::Pick(1, 0.1f, heights, 0.0f), 0);
}

class LodGroupTest : public test::SceneFixture {
 protected:
  void TearDown() override {
    LodGroup::ForceLevel(-1);
    test::SceneFixture::TearDown();
  }

  // The mesh drawn for `r` in the opaque pass and in the shadow pass (nullptr when not drawn).
  static std::pair<const MeshData*, const MeshData*> Drawn(const RenderFrame& f,
                                                           const MeshRenderer* r) {
    std::pair<const MeshData*, const MeshData*> out{nullptr, nullptr};
    auto find = [&](const std::vector<RenderFrame::Batch>& batches) -> const MeshData* {
      // A batch of models holds one entry per part of each model, in its parts' order.
      for (const auto& b : batches) {
        const uint32_t parts = std::max(b.partCount, 1u);
        for (uint32_t i = 0; i < b.count * parts; ++i)
          if (Distance(f.instances[b.first + i].model.MultiplyPoint({}),
                       r->transform().Position()) < 1e-4f)
            return b.partCount ? f.parts[b.firstPart + i % parts].get() : b.mesh.get();
      }
      return nullptr;
    };
    out.first = find(f.opaqueBatches);
    out.second = find(f.shadowBatches);
    return out;
  }
};

// A model of two parts on a group at its root; each part has three levels.
struct Model {
  GameObject* root;
  LodGroup* group;
  std::array<MeshRenderer*, 2> parts;
};

Model AddModel(Scene& s, const std::array<MeshPtr, 3>& levels, const MaterialPtr& mat) {
  Model m;
  m.root = s.CreateObject("Model");
  m.group = m.root->AddComponent<LodGroup>();
  m.group->center = {0, 1, 0};
  m.group->size = 2;
  m.group->level1Height = 0.1f;
  m.group->level2Height = 0.05f;
  m.group->hysteresis = 0.2f;
  for (int i = 0; i < 2; ++i) {
    GameObject* part = s.CreateObject(i == 0 ? "Body" : "Head", &m.root->transform());
    part->transform().SetLocalPosition({0, 0.5f + static_cast<float>(i), 0});
    m.parts[i] = part->AddComponent<MeshRenderer>(levels[0], mat);
    m.parts[i]->lods = {levels[1], levels[2]};
    m.parts[i]->lodGroup = m.group;
  }
  return m;
}

TEST_F(LodGroupTest, PicksByScreenSizeForTheWholeModelAndShadowsUseTheCoarsest) {
  const std::array<MeshPtr, 3> levels{test::Cube("L0"), test::Cube("L1"), test::Cube("L2")};
  auto mat = Material::Create(Material::Kind::Lit, Color::White());
  Model m{};
  Load([&](Scene& s) {
    test::AddFollowCamera(s);
    test::AddSun(s);
    m = AddModel(s, levels, mat);
  });
  // The camera stands 12 up and 6 back from the origin with a 60° view: the model's 2 units
  // cover 2 / (2 · d · tan 30°) of the screen's height at distance d from the eye.
  const Vec3 eye{0, 12, -6};
  auto placeAt = [&](float screenHeight) {
    const float d = 1.0f / (screenHeight * std::tan(30.0f * kDeg2Rad));
    const Vec3 away = Vec3{0, -1, 1}.Normalized();
    m.root->transform().SetPosition(eye + away * d - Vec3{0, 1, 0});
  };
  FrameCollector collector;
  RenderFrame frame;
  int shadowed = 0;
  auto levelDrawn = [&] {
    collector.Collect(frame, 1280, 720);
    auto body = Drawn(frame, m.parts[0]), head = Drawn(frame, m.parts[1]);
    EXPECT_EQ(body.first, head.first) << "both parts draw the level of their model";
    // Within the shadow distance the shadows draw the coarsest level.
    if (body.second) {
      EXPECT_EQ(body.second, levels[2].get());
      ++shadowed;
    }
    for (int l = 0; l < 3; ++l)
      if (body.first == levels[l].get()) return l;
    return -1;
  };
  // Walking away through both boundaries and back: each switch waits for the far side of the
  // band, so a model hovering on a boundary keeps its level.
  const struct {
    float screenHeight;
    int level;
  } walk[] = {{0.3f, 0},   {0.09f, 0},  {0.075f, 1}, {0.11f, 1}, {0.045f, 1}, {0.035f, 2},
              {0.055f, 2}, {0.065f, 1}, {0.115f, 1}, {0.13f, 0}, {0.02f, 2},  {0.5f, 0}};
  for (const auto& step : walk) {
    placeAt(step.screenHeight);
    EXPECT_EQ(levelDrawn(), step.level) << "at " << step.screenHeight;
  }

  EXPECT_GT(shadowed, 0);

  LodGroup::ForceLevel(1);
  EXPECT_EQ(levelDrawn(), 1) << "a forced level overrides the size";
}

// A mesh past the coarsest level is the parts' shadow caster alone: the screen never draws it,
// however small the model or whatever level is forced.
TEST_F(LodGroupTest, AShadowOnlyMeshIsNeverDrawnOnScreen) {
  const std::array<MeshPtr, 3> levels{test::Cube("L0"), test::Cube("L1"), test::Cube("L2")};
  const MeshPtr silhouette = test::Cube("Shadow");
  auto mat = Material::Create(Material::Kind::Lit, Color::White());
  Model m{};
  Load([&](Scene& s) {
    test::AddFollowCamera(s);
    test::AddSun(s);
    m = AddModel(s, levels, mat);
    for (MeshRenderer* r : m.parts) r->lods.push_back(silhouette);
  });
  // Small enough for level 2 (under 3 % of the screen's height) where the camera looks, so its
  // shadow falls in the map.
  m.root->transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  FrameCollector collector;
  RenderFrame frame;
  for (int forced : {-1, 2}) {
    SCOPED_TRACE(forced);
    LodGroup::ForceLevel(forced);
    collector.Collect(frame, 1280, 720);
    for (MeshRenderer* r : m.parts) {
      auto drawn = Drawn(frame, r);
      EXPECT_EQ(drawn.first, levels[2].get());
      EXPECT_EQ(drawn.second, silhouette.get());
    }
  }
}

TEST_F(LodGroupTest, ACopyOfATemplatePicksWithItsOwnGroup) {
  const std::array<MeshPtr, 3> levels{test::Cube("L0"), test::Cube("L1"), test::Cube("L2")};
  auto mat = Material::Create(Material::Kind::Lit, Color::White());
  Scene store("templates", Scene::Kind::TemplateStore);
  Model tmpl = AddModel(store, levels, mat);
  Load([&](Scene& s) { test::AddFollowCamera(s); });
  MeshRenderer* near = nullptr;
  MeshRenderer* far = nullptr;
  {
    LodGroup* a = GameObject::Instantiate(tmpl.group, Vec3{0, 0, 0}, Quat::Identity());
    const Vec3 farOnTheViewAxis = Vec3{0, 12, -6} + Vec3{0, -1, 1}.Normalized() * 100.0f;
    LodGroup* b = GameObject::Instantiate(tmpl.group, farOnTheViewAxis, Quat::Identity());
    near = a->gameObject()->FindChild("Body")->GetComponent<MeshRenderer>();
    far = b->gameObject()->FindChild("Body")->GetComponent<MeshRenderer>();
    EXPECT_EQ(near->lodGroup.get(), a);
    EXPECT_EQ(far->lodGroup.get(), b);
    EXPECT_EQ(near->lods.size(), 2u);
  }
  FrameCollector collector;
  RenderFrame frame;
  collector.Collect(frame, 1280, 720);
  EXPECT_EQ(Drawn(frame, near).first, levels[0].get());
  EXPECT_EQ(Drawn(frame, far).first, levels[2].get());
}

}  // namespace
}  // namespace ts
