// The HUD of a level drawn through a real window (skipped when no display can be opened; CI
// runs it under xvfb-run with Mesa's software renderer): its pixels lie over the scene.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/audio/SoundNames.h"
#include "content/scenes/Scenes.h"
#include "game/CanvasManager.h"
#include "game/EScene.h"
#include "platform/audio/AudioClips.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputService.h"
#include "platform/render/Image.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

namespace ts::test {
namespace {

// Opens a real window and compares screenshots with and without the HUD. The window belongs to the
// fixture, while the engine holds it only as a registered service.
class HudWindow : public SceneFixture {
 protected:
  std::unique_ptr<Window> window;
  InputService input;

  void SetUp() override {
    SceneFixture::SetUp();
    Input::Reset();
    Prefs::Close();
    for (const char* path : SoundNames::ALL)
      AudioClips::Register(path, AudioClip::FromFloat(path, 1, std::vector<float>(441, 0.0f)));
    WindowOptions o;
    o.width = Screen::kReferenceWidth;
    o.height = Screen::kReferenceHeight;
    o.vsync = false;
    window = Window::Open(o);
    // Skipping here leaves SetUp before any service is added. The test body does not run, but
    // TearDown still does, which is why it checks the window first.
    if (!window) GTEST_SKIP() << "no display to open a window on";
    Engine::AddService(&input);
    Engine::AddService(window.get());
    Scenes::RegisterAll();
  }
  void TearDown() override {
    if (window) {
      // Services are taken out while their objects are still alive, in the reverse of the order
      // they were added.
      Engine::RemoveService(window.get());
      Engine::RemoveService(&input);
    }
    SceneFixture::TearDown();  // scenes go while the GL context still exists
    window.reset();
    AudioClips::Clear();
    Prefs::Close();
  }
  // The request is served by the next frame, so exactly one frame runs before the file is read
  // back. If loading fails, the test is marked failed and an empty image is returned.
  Image Shoot(const std::string& name) {
    const std::string path = std::string(TS_BINARY_DIR) + "/" + name;
    Screenshot::Request(path);
    Frames(1);
    std::optional<Image> img = Image::LoadPng(path);
    EXPECT_TRUE(img.has_value()) << path;
    return img ? *img : Image();
  }
  // The mean colour of the picture inside a widget's rectangle.
  static Color Mean(const Image& img, Canvas& canvas, const GameObject& widget) {
    canvas.Layout();
    const RectTransform* r = widget.GetComponent<RectTransform>();
    const Vec2 a = canvas.CanvasToScreen(r->WorldMin()), b = canvas.CanvasToScreen(r->WorldMax());
    double sum[3] = {0, 0, 0};
    int n = 0;
    // Edges are cut to whole pixels and the far edge is left out: a span from 10.6 to 20.4 reads
    // pixels 10 to 19.
    for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y)); ++y)
      for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x));
           ++x) {
        const Color c = img.GetPixel(x, y);
        sum[0] += c.r;
        sum[1] += c.g;
        sum[2] += c.b;
        ++n;
      }
    // A rectangle that covers no pixel gives clear black instead of a division by zero.
    if (n == 0) return {0, 0, 0, 0};
    return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
            static_cast<float>(sum[2] / n), 1};
  }
};

TEST_F(HudWindow, TheHeartsAndTheGoldLieOverTheLevelInOneOverlayDraw) {
  // The store is filled before the load so that the scene starts with these values.
  Prefs::SetInt("Level", 9);
  Prefs::SetInt("Monis", 1234);
  SceneManager::LoadScene(static_cast<int>(EScene::Maze));
  RunFor(0.6);
  CanvasManager* cm = SceneManager::FindObjectOfType<CanvasManager>();
  ASSERT_NE(cm, nullptr);
  Canvas& canvas = *cm->GetComponent<Canvas>();
  GameObject* heart = cm->m_HPContainer->GetChild(0);
  GameObject* gold = cm->m_gold->gameObject();

  const Image with = Shoot("hud_level9.png");
  // Read before the second shot, whose frame would replace these statistics.
  EXPECT_EQ(RenderStats::Last().overlayDrawCalls, 1) << "the whole HUD in one draw";
  // Hiding the canvas leaves the bare scene, so the same rectangles can be compared with and
  // without the HUD.
  cm->gameObject()->SetActive(false);
  const Image without = Shoot("hud_level9_hidden.png");

  // The heart is red where the ground behind it is dark; the gold label is gold.
  const Color h = Mean(with, canvas, *heart), behind = Mean(without, canvas, *heart);
  // The margins keep a tint in the ground from passing for the widget: if the ground has red 0.1,
  // the heart needs more than 0.3.
  EXPECT_GT(h.r, behind.r + 0.2f);
  EXPECT_GT(h.r, 1.5f * h.g);
  const Color g = Mean(with, canvas, *gold), goldBehind = Mean(without, canvas, *gold);
  EXPECT_GT(g.r + g.g, goldBehind.r + goldBehind.g + 0.2f);
  EXPECT_GT(g.g, 1.2f * g.b) << "gold, not white";
}

}  // namespace
}  // namespace ts::test
