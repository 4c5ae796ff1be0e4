// The game's own maze scene drawn through a real window (skipped when no display can be opened;
// CI runs these under xvfb-run with Mesa's software renderer): what the follow camera shows, and
// the draw-call budget of a busy level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/Hero.h"
#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "enemies/Zombie.h"
#include "game/EScene.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {
namespace {

class HeroView : public SceneFixture {
 protected:
  std::unique_ptr<Window> window;

  void SetUp() override {
    SceneFixture::SetUp();
    Input::Reset();
    Prefs::Close();
    Time::SetTimeScale(1);
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    WindowOptions o;
    o.width = Screen::kReferenceWidth;
    o.height = Screen::kReferenceHeight;
    o.vsync = false;
    window = Window::Open(o);
    if (!window) GTEST_SKIP() << "no display to open a window on";
    Engine::AddService(&input_);
    Engine::AddService(window.get());
    Scenes::RegisterAll();
  }
  void TearDown() override {
    if (window) {
      Engine::RemoveService(window.get());
      Engine::RemoveService(&input_);
    }
    SceneFixture::TearDown();  // scenes go while the GL context still exists
    window.reset();
    AudioClips::Clear();
    Prefs::Close();
  }

  void LoadMaze(int level) {
    Prefs::SetInt("Level", level);
    SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  }
  GameManager* gm() { return SceneManager::FindObjectOfType<GameManager>(); }
  Hero* hero() { return gm()->m_hero.get(); }

  Image Shoot(const std::string& name) {
    const std::string path = std::string(TS_BINARY_DIR) + "/" + name;
    Screenshot::Request(path);
    Frames(1);
    std::optional<Image> img = Image::LoadPng(path);
    EXPECT_TRUE(img.has_value()) << path;
    return img ? *img : Image();
  }
  // The picture's colour where `world` shows, with the tint of the scene's lights divided out
  // (the moon and the ambient light are both cold), so it can be compared with surface colours.
  static Color SeenAt(const Image& img, Vec3 world) {
    const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
    EXPECT_GT(s.z, 0);
    const Color c = img.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    Color tint = RenderSettings::Active().ambientColor;
    if (const Light* moon = Light::Main()) {
      tint.r += moon->color.r * moon->intensity;
      tint.g += moon->color.g * moon->intensity;
      tint.b += moon->color.b * moon->intensity;
    }
    return {c.r / tint.r, c.g / tint.g, c.b / tint.b, 1};
  }
  // The colour a surface shows unlit: its own colour times its texture's average.
  static Color SurfaceColor(const MeshRenderer& r) {
    Color c = r.GetColor();
    if (const TexturePtr& t = r.GetMaterial()->texture) {
      double sum[3] = {0, 0, 0};
      const std::vector<uint8_t>& px = t->Pixels();
      for (size_t i = 0; i + 3 < px.size(); i += 4)
        for (int k = 0; k < 3; ++k) sum[k] += px[i + k] / 255.0;
      const double n = static_cast<double>(px.size() / 4);
      c.r *= static_cast<float>(sum[0] / n);
      c.g *= static_cast<float>(sum[1] / n);
      c.b *= static_cast<float>(sum[2] / n);
    }
    return c;
  }
  // Distance between two colours after scaling out their brightness: lit and shadowed sides of
  // one surface stay close, two different surfaces do not.
  static float HueDistance(Color a, Color b) {
    auto unit = [](Color c) {
      const float l = std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b) + 1e-4f;
      return Vec3{c.r / l, c.g / l, c.b / l};
    };
    return Distance(unit(a), unit(b));
  }

 private:
  InputService input_;
};

// At the start of a level the follow camera looks down at the hero in the first cell: the
// cell's floor fills the middle of the picture and the maze's outer walls run along its left and
// bottom edges.
TEST_F(HeroView, TheFollowCameraShowsTheFloorAndTheWallsAroundTheHero) {
  LoadMaze(1);
  Frames(3);
  Image img = Shoot("hero_view_level1.png");
  ASSERT_FALSE(img.Empty());

  std::set<uint32_t> colours;
  for (size_t i = 0; i < img.Pixels().size(); i += 4)
    colours.insert(img.Pixels()[i] << 16 | img.Pixels()[i + 1] << 8 | img.Pixels()[i + 2]);
  EXPECT_GT(colours.size(), 500u) << "the frame is not blank or uniform";

  std::vector<GameObject*> floors = SceneManager::Active()->FindWithTag("Floor");
  std::vector<GameObject*> walls = SceneManager::Active()->FindWithTag("Wall");
  ASSERT_FALSE(floors.empty());
  ASSERT_FALSE(walls.empty());
  const Color floor = SurfaceColor(*floors.front()->GetComponent<MeshRenderer>());
  const Color wall = SurfaceColor(*walls.front()->GetComponent<MeshRenderer>());
  ASSERT_GT(HueDistance(floor, wall), 0.1f) << "the level's floor and walls differ in colour";

  // Floor points of the first cell around the hero (clear of the hero, its shadow and the
  // walls), and points on the tops of the outer walls along the cell's south and west sides.
  // Moss on the floor may hide a few floor points.
  int floorSeen = 0, wallSeen = 0;
  const std::vector<Vec3> floorPoints = {{-1.8f, 0, 0.9f}, {-0.9f, 0, 1.8f},  {0.9f, 0, 1.8f},
                                         {1.8f, 0, 0.9f},  {-1.8f, 0, -0.8f}, {1.9f, 0, 0},
                                         {0, 0, 2.2f},     {-0.9f, 0, 0.9f}};
  const std::vector<Vec3> wallPoints = {{-1.8f, 3, -3}, {-0.6f, 3, -3}, {0.6f, 3, -3},
                                        {1.8f, 3, -3},  {-3, 3, -1.8f}, {-3, 3, -0.6f},
                                        {-3, 3, 0.6f},  {-3, 3, 1.8f}};
  for (Vec3 p : floorPoints) {
    const Color c = SeenAt(img, p);
    if (HueDistance(c, floor) < HueDistance(c, wall)) ++floorSeen;
  }
  for (Vec3 p : wallPoints) {
    const Color c = SeenAt(img, p);
    if (HueDistance(c, wall) < HueDistance(c, floor)) ++wallSeen;
  }
  EXPECT_GE(floorSeen, 5) << "floor colour where the camera must see the floor";
  EXPECT_GE(wallSeen, 6) << "wall colour where the camera must see the wall tops";
}

// The biggest maze with 60 zombies around the hero in view: the whole frame, shadow map
// included, stays within 100 draw calls.
TEST_F(HeroView, ABusyLevelNineStaysWithinTheDrawCallBudget) {
  LoadMaze(9);
  Frames(2);
  // The hero in the middle of the 11 x 11 maze, the camera following.
  NavMeshAgent* agent = hero()->navMeshAgent.get();
  ASSERT_TRUE(agent->Warp({30, 0, 30}));
  Frames(2);
  Zombie* prefab = gm()->m_zombiePrefab.get();
  ASSERT_NE(prefab, nullptr);
  const std::vector<int> kinds =
      SceneManager::FindObjectOfType<LevelManager>()->m_zombieConfigIndexes;
  ASSERT_FALSE(kinds.empty());
  const Vec3 at = hero()->transform().Position();
  int n = 0;
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 10; ++column) {
      prefab->zombieConfigIndex = kinds[static_cast<size_t>(n++) % kinds.size()];
      const Vec3 p = at + Vec3{(static_cast<float>(column) - 4.5f) * 1.5f, 0,
                               static_cast<float>(row) * 1.5f - 1.5f};
      GameObject::Instantiate(prefab, p, Quat::Euler(0, 180, 0));
    }
  Frames(3);
  int inView = 0;
  for (Zombie* z : SceneManager::FindObjectsOfType<Zombie>()) {
    const Vec3 s = Camera::Main()->WorldToScreenPoint(z->transform().Position());
    if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(Screen::Width()) &&
        s.y < static_cast<float>(Screen::Height()))
      ++inView;
  }
  EXPECT_GE(inView, 60);

  Image img = Shoot("hero_view_level9_busy.png");
  const RenderStats stats = RenderStats::Last();
  EXPECT_LE(stats.drawCalls, 100) << "shadow " << stats.shadowDrawCalls << ", opaque "
                                  << stats.opaqueDrawCalls << ", transparent "
                                  << stats.transparentDrawCalls << ", post "
                                  << stats.postProcessDrawCalls << ", overlay "
                                  << stats.overlayDrawCalls;
  // Figures for the record, not checked: this machine's software renderer is no phone GPU.
  const auto t0 = std::chrono::steady_clock::now();
  Frames(30);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf(
      "[ figures  ] %d draw calls (shadow %d, opaque %d, transparent %d, post %d, "
      "overlay %d), %d triangles, %d instances, %.1f frames/s drawn at %dx%d on %s\n",
      stats.drawCalls, stats.shadowDrawCalls, stats.opaqueDrawCalls, stats.transparentDrawCalls,
      stats.postProcessDrawCalls, stats.overlayDrawCalls, stats.triangles, stats.instances,
      30 / seconds, Screen::Width(), Screen::Height(), window->Description().c_str());
}

}  // namespace
}  // namespace ts::test

// The system's D-Bus library keeps a buffer SDL's video start-up makes it allocate; it is not
// ours to free, so leak checks of this executable leave it out.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}
