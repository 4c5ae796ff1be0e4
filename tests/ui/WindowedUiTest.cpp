// Draws widgets through a real window (skipped without a display; CI runs it under xvfb-run)
// and looks at the written PNG.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiScrollbar.h"
#include "platform/ui/UiSystem.h"
#include "tests/render/RenderTestScene.h"
#include "tests/ui/UiFixture.h"

namespace ts {
namespace {

// A rounded rectangle with a darker rim, for sliced panels and buttons.
std::vector<uint8_t> RoundedBox(int size, Color fill, Color rim) {
  // Four bytes per pixel, in the order red, green, blue, alpha. The cast comes first so that the
  // product is computed in size_t.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  float r = size * 0.3f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The nearest point of the box shrunk by r on each side. Away from the corners at least one
      // coordinate is unchanged, so only the corners come out round.
      float cx = std::clamp(x + 0.5f, r, size - r), cy = std::clamp(y + 0.5f, r, size - r);
      float d = r - std::hypot(x + 0.5f - cx, y + 0.5f - cy);  // inside distance
      // Coverage fades over the last pixel. At size 48 r is 14.4, so the middle of the left edge
      // has d = 14.4 - 13.9 = 0.5 and half coverage, while the corner pixel has a negative d and
      // is clear.
      float a = std::clamp(d, 0.0f, 1.0f);
      // Along a straight side the first three pixels have d = 0.5, 1.5 and 2.5 and take the rim
      // colour; the fourth, at 3.5, takes the fill.
      Color c = d < 3 ? rim : fill;
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      // Channels must lie between 0 and 1, since converting a float too large for a byte is
      // undefined.
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(a * c.a * 255);
    }
  return px;
}

// A filled disc with soft edges.
std::vector<uint8_t> Disc(int size, Color c) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance inwards from the circle's edge, negative outside it; clamped below, it becomes
      // the alpha.
      float d = size * 0.5f - std::hypot(x + 0.5f - size * 0.5f, y + 0.5f - size * 0.5f);
      uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = static_cast<uint8_t>(c.r * 255);
      p[1] = static_cast<uint8_t>(c.g * 255);
      p[2] = static_cast<uint8_t>(c.b * 255);
      p[3] = static_cast<uint8_t>(std::clamp(d, 0.0f, 1.0f) * 255);
    }
  return px;
}

class WindowedUiTest : public test::UiFixture {
 protected:
  std::unique_ptr<Window> window;
  void SetUp() override {
    UiFixture::SetUp();
    WindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    window = Window::Open(o);
    // A skip in SetUp passes over the test body but TearDown still runs, which is why that checks
    // the window for null.
    if (!window) GTEST_SKIP() << "no display to open a window on";
    Engine::AddService(window.get());
  }
  void TearDown() override {
    // The engine was given a plain pointer, so it has to let go of the window before reset frees
    // it. The scene is torn down in between, while the window still exists.
    if (window) Engine::RemoveService(window.get());
    UiFixture::TearDown();
    window.reset();
  }
  static UiText* Label(Scene& s, GameObject* parent, const char* name, Vec2 anchor, Vec2 pos,
                       Vec2 size, const char* text, const char* font, float fontSize) {
    auto* t = Widget(s, parent, name, anchor, pos, size)->AddComponent<UiText>();
    t->font = font;
    t->fontSize = fontSize;
    t->SetText(text);
    return t;
  }
};

TEST_F(WindowedUiTest, WidgetsDrawOverTheSceneInOneDrawCall) {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  // The 16 pixel borders exceed the corner radius of 14.4, so the round corners lie wholly in the
  // slices that are not stretched.
  const Sprite* panel = atlas.Add(
      "test/panelBox", 48, 48,
      RoundedBox(48, {0.12f, 0.1f, 0.16f, 0.92f}, {0.85f, 0.65f, 0.25f, 1}), {16, 16, 16, 16});
  const Sprite* button =
      atlas.Add("test/buttonBox", 48, 48,
                RoundedBox(48, {0.75f, 0.2f, 0.12f, 1}, {1, 0.85f, 0.4f, 1}), {16, 16, 16, 16});
  const Sprite* disc = atlas.Add("test/disc", 64, 64, Disc(64, {0.9f, 0.1f, 0.15f, 1}));
  UiButton* resume = nullptr;
  LoadUi([&](Scene& s, GameObject* c) {
    test::AddFollowCamera(s);
    test::AddSun(s);
    auto floor = Material::Create(Material::Kind::Lit, {0.3f, 0.45f, 0.3f, 1}, nullptr, "Floor");
    s.CreateObject("Floor")->AddComponent<MeshRenderer>(test::Plane(40), floor);
    GameObject* hud = s.CreateObject("HUD", &c->transform());
    auto* gold = Label(s, hud, "Gold", {0, 1}, {24, -20}, {320, 60}, "1250", "display", 56);
    gold->alignment = TextAnchor::MiddleLeft;
    gold->color = {1, 0.85f, 0.3f, 1};
    gold->gameObject()->AddComponent<UiOutline>()->distance = {3, -3};
    auto* clock = Label(s, hud, "Clock", {0.5f, 1}, {0, -20}, {300, 60}, "01:29", "display", 56);
    clock->gameObject()->AddComponent<UiOutline>()->mode = UiOutline::Mode::Shadow;
    for (int i = 0; i < 2; ++i) {
      auto* heart =
          Widget(s, hud, "Heart", {0, 1}, {24.0f + 70 * i, -90}, {60, 60})->AddComponent<UiImage>();
      heart->sprite = disc;
      if (i == 1) heart->color = Color::White();
    }
    auto* wait = Widget(s, hud, "Wait", {1, 0}, {-40, 40}, {120, 120})->AddComponent<UiImage>();
    wait->sprite = disc;
    wait->color = {0.2f, 0.6f, 1, 0.9f};
    wait->type = UiImage::Type::Filled;
    wait->fillMethod = UiImage::FillMethod::Radial360;
    wait->fillAmount = 0.7f;
    GameObject* track = Widget(s, hud, "Spree", {0.5f, 0}, {0, 40}, {400, 24});
    // An image without a sprite draws the atlas's white sprite, so the plain bars need no second
    // texture.
    track->AddComponent<UiImage>()->color = {0, 0, 0, 0.6f};
    GameObject* handle = s.CreateObject("Handle", &track->transform());
    // The handle gets no Place call, unlike the other widgets; its rectangle is handed to the
    // scrollbar below.
    handle->AddComponent<RectTransform>();
    handle->AddComponent<UiImage>()->color = {1, 0.5f, 0.1f, 1};
    auto* bar = track->AddComponent<UiScrollbar>();
    bar->handle = handle->GetComponent<RectTransform>();
    bar->SetSize(0.6f);

    GameObject* menu = Widget(s, c, "PauseMenu", {0.5f, 0.5f}, {0, 0}, {560, 340});
    auto* bg = menu->AddComponent<UiImage>();
    bg->sprite = panel;
    bg->type = UiImage::Type::Sliced;
    Label(s, menu, "Title", {0.5f, 1}, {0, -30}, {500, 80}, "PAUSED", "display", 80)
        ->gameObject()
        ->AddComponent<UiOutline>();
    auto* body = Label(s, menu, "Body", {0.5f, 0.5f}, {0, 10}, {480, 90},
                       "Größe — the tombs can wait… tap to go on", "body", 26);
    body->wrap = true;
    GameObject* b = Widget(s, menu, "Resume", {0.5f, 0}, {0, 40}, {240, 72});
    auto* bi = b->AddComponent<UiImage>();
    bi->sprite = button;
    bi->type = UiImage::Type::Sliced;
    resume = b->AddComponent<UiButton>();
    Label(s, b, "Text", {0.5f, 0.5f}, {0, 0}, {240, 72}, "RESUME", "bold", 30);
  });
  Frames(2);
  Image before;
  {
    std::string path = std::string(TS_BINARY_DIR) + "/ui_widgets.png";
    // The request is served by a following frame, so one more frame has to run before the file is
    // read.
    Screenshot::Request(path);
    Frames(1);
    auto img = Image::LoadPng(path);
    ASSERT_TRUE(img.has_value());
    before = *img;
  }
  EXPECT_EQ(RenderStats::Last().overlayDrawCalls, 1) << "every widget from the one atlas";
  // The panel's dark fill covers the scene in the middle, the button is red.
  Color mid = before.GetPixel(640, 300);
  // The panel spans y 190 to 530, and y = 300 falls between the title's box (220 to 300) and the
  // body's (305 to 395). The fill adds up to 0.38; at 0.92 opacity even a white scene behind it
  // gives about 0.35 + 0.24 = 0.59.
  EXPECT_LT(mid.r + mid.g + mid.b, 0.6f);
  // The button covers x 520 to 760 and y 418 to 490, so (560, 440) is well inside its rim.
  Color red = before.GetPixel(560, 720 - 290 + 10);
  EXPECT_GT(red.r, 0.5f);
  EXPECT_LT(red.g, 0.4f);
  // Some pixels of the gold label's box are its yellow.
  int yellow = 0;
  // The label's box is x 24 to 344 and y 20 to 80. The scan stays two pixels inside it and covers
  // the left part, where the text starts.
  for (int y = 22; y < 78; ++y)
    for (int x = 26; x < 200; ++x) {
      Color p = before.GetPixel(x, y);
      if (p.r > 0.8f && p.g > 0.6f && p.b < 0.5f) ++yellow;
    }
  EXPECT_GT(yellow, 200);
  // Text alone passes this: 31 visible glyphs in the body, 6 on the button, and 15 in the three
  // outlined or shadowed labels, drawn twice, make 67.
  EXPECT_GT(UiSystem::LastQuadCount(), 60u);
  (void)resume;
}

}  // namespace
}  // namespace ts
