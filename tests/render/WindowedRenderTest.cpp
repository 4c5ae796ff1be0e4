// Draws real frames through a window (skipped when no display can be opened; CI runs these
// under xvfb-run with Mesa's software renderer) and looks at the written PNGs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/LodGroup.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcess.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "tests/render/RenderTestScene.h"

namespace ts {
namespace {

constexpr Color kFloor{0.25f, 0.65f, 0.30f, 1};
constexpr Color kBox{0.85f, 0.15f, 0.10f, 1};
constexpr Color kDecal{0.10f, 0.25f, 0.95f, 1};
constexpr Color kOwn{0.95f, 0.90f, 0.10f, 1};
constexpr Color kModel{0.90f, 0.10f, 0.90f, 1};

// Queues a HUD-like quad every frame, as the UI widgets do.
class HudQuad : public Component {
  TS_COMPONENT(HudQuad)

 public:
  void Update() override { Overlay::DrawQuad({10, 10}, {70, 40}, Color::White()); }
};

class WindowedRenderTest : public test::SceneFixture {
 protected:
  std::unique_ptr<Window> window;
  Camera* camera = nullptr;
  virtual bool OpenGlEs() const { return false; }

  void SetUp() override {
    SceneFixture::SetUp();
    WindowOptions o;
    o.width = 640;
    o.height = 360;
    o.vsync = false;
    o.openGlEs = OpenGlEs();
    window = Window::Open(o);
    if (!window) GTEST_SKIP() << "no display to open a window on";
    Engine::AddService(window.get());
  }
  void TearDown() override {
    if (window) Engine::RemoveService(window.get());
    SceneFixture::TearDown();  // scenes go while the GL context still exists
    window.reset();
  }

  // A floor, 20 identical boxes, a decal on the floor, a spark effect, a light and the camera.
  void BuildScene() {
    Load([&](Scene& s) {
      camera = test::AddFollowCamera(s);
      test::AddSun(s);
      // The floor's colour comes from its texture, the material itself is white.
      auto floorMat = Material::Create(Material::Kind::Lit, Color::White(),
                                       Texture::Solid("grass", kFloor), "Floor");
      floorMat->tiling = {8, 8};
      auto boxMat = Material::Create(Material::Kind::Lit, kBox, nullptr, "Box");
      auto decalMat = Material::Create(Material::Kind::Decal, kDecal, nullptr, "Decal");
      auto* floor = s.CreateObject("Floor")->AddComponent<MeshRenderer>(test::Plane(40), floorMat);
      floor->castShadows = false;
      MeshPtr box = test::Cube();
      for (int i = 0; i < 20; ++i) {
        GameObject* g = s.CreateObject("Box");
        g->transform().SetPosition(
            {static_cast<float>(i % 5) * 2 - 4, 0.5f, static_cast<float>(i / 5) * 2 - 3});
        auto* r = g->AddComponent<MeshRenderer>(box, boxMat);
        if (i == 0) r->SetColor(kOwn);  // same instanced draw, its own colour
      }
      // A model of two stacked cubes: its parts drawn as one mesh.
      GameObject* model = s.CreateObject("Model");
      model->transform().SetPosition({-6, 0, 1});
      auto* group = model->AddComponent<LodGroup>();
      group->center = {0, 1, 0};
      group->size = 2;
      auto modelMat = Material::Create(Material::Kind::Lit, kModel, nullptr, "Model");
      for (float y : {0.5f, 1.5f}) {
        GameObject* part = s.CreateObject("Part", &model->transform());
        part->transform().SetLocalPosition({0, y, 0});
        part->AddComponent<MeshRenderer>(box, modelMat)->lodGroup = group;
      }
      GameObject* d = s.CreateObject("Decal");
      d->transform().SetPosition({6, 0, -2});
      d->AddComponent<MeshRenderer>(test::Plane(2), decalMat);
      auto* sparks = s.CreateObject("Sparks")->AddComponent<ParticleSystem>();
      sparks->transform().SetPosition({-2, 2, 3});
      sparks->loop = true;
      sparks->emissionRate = 30;
      sparks->startLifetime = {1, 2};
      sparks->startColor = {1, 0.8f, 0.3f, 1};
      s.CreateObject("Hud")->AddComponent<HudQuad>();
    });
  }

  Image Shoot(const std::string& name, double dt = 1.0 / 60.0) {
    std::string path = std::string(TS_BINARY_DIR) + "/" + name;
    Screenshot::Request(path);
    Frames(1, dt);
    auto img = Image::LoadPng(path);
    EXPECT_TRUE(img.has_value());
    return img ? *img : Image();
  }
  Color PixelAt(const Image& img, Vec3 world) {
    Vec3 s = camera->WorldToScreenPoint(world);
    EXPECT_GT(s.z, 0);
    EXPECT_GE(s.x, 0);
    EXPECT_LT(s.x, static_cast<float>(img.Width()));
    EXPECT_GE(s.y, 0);
    EXPECT_LT(s.y, static_cast<float>(img.Height()));
    return img.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The model's top (magenta, read from the parts texture) where the upper cube is.
  static void ExpectModelColour(Color c) {
    EXPECT_GT(c.r, c.g + 0.2f) << "the model's upper part";
    EXPECT_GT(c.b, c.g + 0.2f) << "the model's upper part";
  }
  static float Saturation(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
};

TEST_F(WindowedRenderTest, SceneIsDrawnWithInstancingShadowsAndDecals) {
  BuildScene();
  // A mesh whose indices point past its vertices is refused, not drawn.
  auto broken = std::make_shared<MeshData>(*test::Plane(1));
  broken->name = "broken";
  broken->indices[2] = 99;
  SceneManager::Active()->CreateObject("Broken")->AddComponent<MeshRenderer>(broken, nullptr);
  Log::Capture log;
  Frames(3);
  EXPECT_TRUE(log.Contains("broken", LogLevel::Error));
  Image img = Shoot("render_scene.png");
  ASSERT_FALSE(img.Empty());
  EXPECT_EQ(img.Width(), Screen::Width());
  EXPECT_EQ(img.Height(), Screen::Height());

  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.Pixels().size(); i += 4)
    colours.insert(img.Pixels()[i] << 16 | img.Pixels()[i + 1] << 8 | img.Pixels()[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "the frame is not blank or uniform";

  Color floor = PixelAt(img, {-7, 0, -1});
  EXPECT_GT(floor.g, floor.r + 0.1f) << "floor colour where the floor must be";
  EXPECT_GT(floor.g, floor.b + 0.1f);
  Color top = PixelAt(img, {0, 1, -1});
  EXPECT_GT(top.r, top.g + 0.2f) << "a box's top face";
  Color own = PixelAt(img, {-4, 1, -3});
  EXPECT_GT(own.g, own.b + 0.2f) << "the box with its own colour is yellow";
  EXPECT_GT(own.r, own.b + 0.2f);
  Color decal = PixelAt(img, {6, 0, -2});
  EXPECT_GT(decal.b, decal.g) << "the decal covers the floor";
  EXPECT_GT(decal.b, decal.r);
  EXPECT_EQ(img.GetPixel(40, 25), Color::White()) << "the overlay quad is drawn last";
  ExpectModelColour(PixelAt(img, {-6, 2, 1}));

  const RenderStats& st = RenderStats::Last();
  EXPECT_EQ(st.opaqueDrawCalls, 3) << "floor + 20 instanced boxes + the two-part model";
  EXPECT_EQ(st.instances, 22);
  EXPECT_EQ(st.shadowDrawCalls, 2) << "the boxes and the model; the floor casts none";
  EXPECT_EQ(st.transparentDrawCalls, 2) << "decal and sparks";
  EXPECT_EQ(st.postProcessDrawCalls, 0);
  EXPECT_EQ(st.overlayDrawCalls, 1);
  EXPECT_EQ(st.drawCalls, 8);
  EXPECT_GT(st.triangles, 20 * 12 * 2);
}

TEST_F(WindowedRenderTest, PostProcessGradesTheFrameOnlyWhileEnabled) {
  BuildScene();
  auto* grade = camera->gameObject()->AddComponent<PostProcess>();
  grade->SetEnabled(false);
  Frames(2);
  Image plain = Shoot("render_plain.png");
  EXPECT_EQ(RenderStats::Last().postProcessDrawCalls, 0);
  grade->SetEnabled(true);
  Frames(1);
  Image graded = Shoot("render_graded.png");
  EXPECT_EQ(RenderStats::Last().postProcessDrawCalls, 1);
  ASSERT_FALSE(plain.Empty());
  ASSERT_FALSE(graded.Empty());
  Vec3 floorPoint{-7, 0, -1};
  EXPECT_LT(Saturation(PixelAt(graded, floorPoint)), 0.6f * Saturation(PixelAt(plain, floorPoint)));
}

TEST_F(WindowedRenderTest, PreparingEveryDrawingStateBetweenFramesChangesNoPixel) {
  BuildScene();
  // What the scene can draw later: a switched-off grade and objects not shown yet, a glowing one
  // and a transparent mesh.
  auto* grade = camera->gameObject()->AddComponent<PostProcess>();
  grade->SetEnabled(false);
  Scene& scene = *SceneManager::Active();
  std::vector<GameObject*> later;
  for (Material::Kind kind : {Material::Kind::Unlit, Material::Kind::Particle}) {
    GameObject* g = scene.CreateObject("Later");
    g->transform().SetPosition({2, 1, 2});
    auto tex = kind == Material::Kind::Unlit ? Texture::Solid("glow", kOwn) : nullptr;
    g->AddComponent<MeshRenderer>(test::Cube(), Material::Create(kind, kOwn, tex, "Later"));
    g->SetActive(false);
    later.push_back(g);
  }
  Frames(3);
  Image before = Shoot("render_before_prewarm.png", 0);
  // Between frames, as the game loop does, in steps of next to no time each.
  Renderer& renderer = window->GetRenderer();
  Log::Capture log;
  int steps = 0;
  bool ready = false;
  while (!ready && steps < 1000) {
    ready = renderer.PrewarmSome(0);
    ++steps;
    Frames(1, 0);  // a frame that does not move time: the same picture again
  }
  EXPECT_TRUE(ready);
  EXPECT_GE(steps, 4) << "the work is split into steps, a state each";
  EXPECT_TRUE(renderer.PrewarmSome(0)) << "nothing is left once all is ready";
  EXPECT_FALSE(log.Contains("GL error", LogLevel::Error)) << "every step is a valid draw";
  // The states the steps set (zero viewport, blending, offsets, targets) leave no trace.
  Image after = Shoot("render_after_prewarm.png", 0);
  ASSERT_FALSE(before.Empty());
  EXPECT_TRUE(after.Pixels() == before.Pixels()) << "the frame after preparing differs";

  // Everything the scene held was foreseen: showing it meets no state unprepared.
  for (GameObject* g : later) g->SetActive(true);
  grade->SetEnabled(true);
  Frames(2);
  EXPECT_EQ(RenderStats::Last().postProcessDrawCalls, 1);
  EXPECT_EQ(renderer.UnpreparedStatesMet(), 0);
  // An object made in play with a kind of texture nothing in the scene had is not.
  auto sharp = Texture::Solid("sharp", kOwn);
  sharp->linear = false;
  scene.CreateObject("Unforeseen")
      ->AddComponent<MeshRenderer>(test::Cube(),
                                   Material::Create(Material::Kind::Lit, kOwn, sharp, "Sharp"));
  Frames(1);
  EXPECT_EQ(renderer.UnpreparedStatesMet(), 1) << "its surface";
  EXPECT_TRUE(log.Contains("no survey foresaw", LogLevel::Info));
}

// The shaders must also build as GLSL ES 3.00 (phones, browsers): same scene through an ES context.
class WindowedEsRenderTest : public WindowedRenderTest {
 protected:
  bool OpenGlEs() const override { return true; }
};

TEST_F(WindowedEsRenderTest, SameFrameThroughOpenGlEs) {
  EXPECT_NE(window->Description().find("ES"), std::string::npos) << window->Description();
  BuildScene();
  Frames(2);
  Image img = Shoot("render_scene_es.png");
  ASSERT_FALSE(img.Empty());
  Color floor = PixelAt(img, {-7, 0, -1});
  EXPECT_GT(floor.g, floor.r + 0.1f);
  ExpectModelColour(PixelAt(img, {-6, 2, 1}));
  EXPECT_EQ(RenderStats::Last().opaqueDrawCalls, 3);
}

}  // namespace
}  // namespace ts

// The system's D-Bus library keeps a buffer SDL's video start-up makes it allocate; it is not
// ours to free, so leak checks of this executable leave it out.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
