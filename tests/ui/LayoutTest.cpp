#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Tweens.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiHit.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/UiFixture.h"

namespace ts {
namespace {

using test::UiFixture;

class LayoutTest : public UiFixture {};

TEST_F(LayoutTest, CanvasScaleFitsTheReferenceRectangleIntoAnyWindow) {
  struct Case {
    int w, h;
    float scale;
  };
  for (Case c : std::vector<Case>{{1280, 720, 1},
                                  {1920, 1080, 1.5f},
                                  {1024, 768, 0.8f},
                                  {2340, 1080, 1.5f},
                                  {720, 1280, 0.5625f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(Canvas::ScaleFor(c.w, c.h), c.scale);
  }
}

// A HUD-like layout: a widget in each corner, a row along the top centre and a centred panel.
// At every window shape each widget stays inside the window and none overlaps another.
TEST_F(LayoutTest, CornerAnchoredWidgetsStayOnScreenWithoutOverlapAtEveryAspect) {
  std::vector<GameObject*> widgets;
  LoadUi([&](Scene& s, GameObject* c) {
    widgets.push_back(Widget(s, c, "TopLeft", {0, 1}, {20, -20}, {300, 60}));
    widgets.push_back(Widget(s, c, "TopRight", {1, 1}, {-20, -20}, {300, 60}));
    widgets.push_back(Widget(s, c, "BottomLeft", {0, 0}, {20, 20}, {400, 120}));
    widgets.push_back(Widget(s, c, "BottomRight", {1, 0}, {-20, 20}, {120, 120}));
    widgets.push_back(Widget(s, c, "TopRow", {0.5f, 1}, {0, -20}, {400, 60}));
    widgets.push_back(Widget(s, c, "Panel", {0.5f, 0.5f}, {0, 0}, {600, 360}));
  });
  for (auto [w, h] : std::vector<std::pair<int, int>>{
           {1280, 720}, {1920, 1080}, {1024, 768}, {2340, 1080}, {1080, 2340}, {720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Screen::SetSize(w, h);
    std::vector<Vec4> rects;
    for (GameObject* g : widgets) {
      Vec4 r = ScreenRect(g);
      EXPECT_GE(r.x, 0) << g->Name();
      EXPECT_GE(r.y, 0) << g->Name();
      EXPECT_LE(r.z, w + 0.01f) << g->Name();
      EXPECT_LE(r.w, h + 0.01f) << g->Name();
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        bool apart = rects[i].z <= rects[j].x || rects[j].z <= rects[i].x ||
                     rects[i].w <= rects[j].y || rects[j].w <= rects[i].y;
        EXPECT_TRUE(apart) << widgets[i]->Name() << " overlaps " << widgets[j]->Name();
      }
  }
  // Exact placement: 20 reference pixels from the top-right corner, scaled.
  Screen::SetSize(1920, 1080);
  Vec4 r = ScreenRect(widgets[1]);
  EXPECT_FLOAT_EQ(r.z, 1920 - 30);
  EXPECT_FLOAT_EQ(r.y, 30);
  EXPECT_FLOAT_EQ(r.x, 1920 - 30 - 450);
}

TEST_F(LayoutTest, StretchPivotYUpAndNestedScale) {
  GameObject *panel = nullptr, *bar = nullptr, *child = nullptr;
  LoadUi([&](Scene& s, GameObject* c) {
    panel = Widget(s, c, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
    bar = s.CreateObject("Bar", &panel->transform());
    bar->AddComponent<RectTransform>()->Stretch(10, 20, 30, 40);
    child = Widget(s, panel, "Child", {0, 0}, {0, 0}, {50, 50});
    child->GetComponent<RectTransform>()->pivot = {0, 0};
  });
  canvas->Layout();
  auto* br = bar->GetComponent<RectTransform>();
  EXPECT_EQ(br->Size(), (Vec2{360, 140}));
  EXPECT_EQ(br->WorldMin(), (Vec2{440 + 10, 260 + 20}));
  // y grows upwards: a larger anchored y moves the widget up the screen.
  auto* cr = child->GetComponent<RectTransform>();
  cr->anchoredPosition = {0, 100};
  canvas->Layout();
  EXPECT_EQ(cr->WorldMin(), (Vec2{440, 360}));
  // Scaling the panel scales its children about the panel's pivot (the centre).
  panel->transform().SetLocalScale({2, 2, 1});
  canvas->Layout();
  EXPECT_EQ(panel->GetComponent<RectTransform>()->WorldMin(), (Vec2{240, 160}));
  EXPECT_EQ(cr->WorldMin(), (Vec2{240, 360}));
  EXPECT_EQ(cr->WorldMax(), (Vec2{340, 460}));
}

TEST_F(LayoutTest, HiddenObjectsAreLeftOutAndPathsFindThem) {
  GameObject *hud = nullptr, *medkit = nullptr;
  LoadUi([&](Scene& s, GameObject* c) {
    hud = s.CreateObject("HUD", &c->transform());
    medkit = Widget(s, hud, "Medkit", {1, 0}, {-80, 80}, {100, 100});
  });
  EXPECT_EQ(canvas->Find("HUD/Medkit"), medkit);
  EXPECT_EQ(canvas->Find("HUD"), hud);
  EXPECT_EQ(canvas->Find("HUD/Nothing"), nullptr);
  EXPECT_EQ(canvas->Find(""), nullptr);
  EXPECT_EQ(canvas->Layout().size(), 2u);
  medkit->SetActive(false);
  EXPECT_EQ(canvas->Layout().size(), 1u);
  EXPECT_EQ(canvas->Find("HUD/Medkit"), medkit) << "hidden widgets are still found by path";
}

TEST_F(LayoutTest, PunchScaleTweenSwellsAWidgetAboutItsPivotAndSettles) {
  GameObject* label = nullptr;
  LoadUi([&](Scene& s, GameObject* c) {
    label = Widget(s, c, "Gold", {0.5f, 0.5f}, {0, 0}, {200, 50});
  });
  Vec4 before = ScreenRect(label);
  Tweens::PunchScale(label, {0.5f, 0.5f, 0}, 0.5f);
  Frames(6);
  Vec4 mid = ScreenRect(label);
  EXPECT_GT(mid.z - mid.x, before.z - before.x + 1);
  EXPECT_NEAR((mid.x + mid.z) * 0.5f, (before.x + before.z) * 0.5f, 0.01f);
  Frames(60);
  Vec4 after = ScreenRect(label);
  EXPECT_NEAR(after.z - after.x, before.z - before.x, 0.01f);
}

// A window with a mask: a picture half out of it is cut at the edge (its texture coordinates
// cut with it), one wholly out is neither drawn nor hit.
TEST_F(LayoutTest, MasksClipDrawingAndHits) {
  GameObject *window = nullptr, *half = nullptr, *out = nullptr;
  LoadUi([&](Scene& s, GameObject* c) {
    window = Widget(s, c, "Window", {0.5f, 0.5f}, {0, 0}, {400, 200});
    window->AddComponent<UiMask>()->showGraphic = false;
    window->AddComponent<UiImage>();
    half = Widget(s, window, "Half", {0.5f, 0.5f}, {0, 100}, {100, 100});  // straddles the top
    half->AddComponent<UiImage>();
    out = Widget(s, window, "Out", {0.5f, 0.5f}, {0, 300}, {100, 100});
    out->AddComponent<UiImage>();
  });
  std::vector<UiQuad> quads;
  UiSystem::BuildFrame(quads);
  ASSERT_EQ(quads.size(), 1u) << "only the lower half of Half is left";
  const UiQuad& q = quads[0];
  // Window pixels: the window's top edge is at y = 260; Half spans 310..210 before the cut.
  EXPECT_FLOAT_EQ(q.p[2].y, 260);
  EXPECT_FLOAT_EQ(q.p[0].y, 310);
  const Sprite& white = SpriteAtlas::Get().White();
  EXPECT_NEAR(q.uv[2].y, (white.uvMin.y + white.uvMax.y) / 2, 1e-6f) << "half the picture";
  EXPECT_TRUE(UiHit::RaycastUi({640, 280}).size() == 2u);  // Half and the window
  EXPECT_TRUE(UiHit::RaycastUi({640, 240}).empty()) << "Half above the window's edge";
  window->GetComponent<UiMask>()->SetEnabled(false);
  quads.clear();
  UiSystem::BuildFrame(quads);
  EXPECT_EQ(quads.size(), 3u);
}

}  // namespace
}  // namespace ts
