/*
 * Runs pointer input and drawing for the canvases of all scenes, led by one scene's instance per
 * frame. Update turns a press and a release into button state and clicks, using Raycast through
 * ButtonAt. LateUpdate has BuildFrame lay out the canvases and collect quads, then sends them to
 * the overlay. Quads pass through three spaces on the way: widget-local units, canvas units with y
 * up, and window pixels with y down.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiOutline.h"
#include "platform/ui/UiText.h"

namespace ts {

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene) {}

namespace {

// Clips a quad to a rectangle (canvas units). An axis-aligned quad is cut exactly, its texture
// coordinates following; any other shape (radial fills) is kept whole when inside, dropped when
// outside and has its corners pulled in otherwise. False when nothing is left.
bool Clip(UiQuad& q, Vec2 lo, Vec2 hi) {
  Vec2 mn = q.p[0], mx = q.p[0];
  for (Vec2 p : q.p) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // A quad that merely touches the clip edge has no visible area, so it is dropped.
  if (mx.x <= lo.x || mn.x >= hi.x || mx.y <= lo.y || mn.y >= hi.y) return false;
  if (mn.x >= lo.x && mx.x <= hi.x && mn.y >= lo.y && mx.y <= hi.y) return true;
  bool rect =
      q.p[0].x == q.p[3].x && q.p[1].x == q.p[2].x && q.p[0].y == q.p[1].y && q.p[2].y == q.p[3].y;
  if (!rect) {
    for (Vec2& p : q.p) p = {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
    return true;
  }
  // Corners 0..3 run bottom-left, bottom-right, top-right, top-left.
  Vec2 a = q.p[0], b = q.p[2];
  // Blends the corner texture coordinates by position: a quad from x 0 to 100 cut at 25 takes u a
  // quarter of the way along.
  auto at = [&](float x, float y) {
    float u = (x - a.x) / (b.x - a.x), v = (y - a.y) / (b.y - a.y);
    Vec2 bottom = q.uv[0] + (q.uv[1] - q.uv[0]) * u, top = q.uv[3] + (q.uv[2] - q.uv[3]) * u;
    return bottom + (top - bottom) * v;
  };
  float x0 = std::max(a.x, lo.x), x1 = std::min(b.x, hi.x);
  float y0 = std::max(a.y, lo.y), y1 = std::min(b.y, hi.y);
  // All four are worked out before any is stored, because `at` still reads the old q.uv.
  Vec2 uv[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
  q.p[0] = {x0, y0};
  q.p[1] = {x1, y0};
  q.p[2] = {x1, y1};
  q.p[3] = {x0, y1};
  for (int i = 0; i < 4; ++i) q.uv[i] = uv[i];
  return true;
}

}  // namespace

bool UiSystem::Drawing() {
  if (forceDrawing_) return true;
  Renderer* r = Renderer::Current();
  return r && !r->Headless();
}

std::vector<GameObject*> UiSystem::Raycast(Vec2 screen) {
  std::vector<GameObject*> hits;
  std::vector<Canvas*> canvases = Canvas::Live();
  // Canvases and nodes are both walked backwards, the reverse of the order BuildFrame draws them
  // in, so the hits come out topmost first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 p = canvas->ScreenToCanvas(screen);
    const auto& nodes = canvas->Layout();
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      if (p.x < n->min.x || p.x > n->max.x || p.y < n->min.y || p.y > n->max.y) continue;
      if (p.x < n->clipMin.x || p.x > n->clipMax.x || p.y < n->clipMin.y || p.y > n->clipMax.y)
        continue;
      for (const auto& c : n->object->Components()) {
        auto* g = dynamic_cast<UiGraphic*>(c.get());
        if (g && g->raycastTarget && g->IsActiveAndEnabled()) {
          hits.push_back(n->object);
          // One hit-receiving graphic is enough; stopping here lists an object once even if it
          // carries several.
          break;
        }
      }
    }
  }
  return hits;
}

UiButton* UiSystem::ButtonAt(Vec2 screen) {
  std::vector<GameObject*> hits = Raycast(screen);
  // Only the front hit is considered. A graphic without a usable button therefore blocks the press
  // from reaching buttons beneath it.
  if (hits.empty()) return nullptr;
  // The topmost widget takes the press for the nearest button it belongs to.
  auto* b = hits.front()->GetComponentInParent<UiButton>();
  return b && b->interactable && b->IsActiveAndEnabled() ? b : nullptr;
}

void UiSystem::HandlePointer() {
  Vec2 p = Input::MousePosition();
  // The press is handled before the release, so both arriving in one frame still make a click.
  if (Input::GetMouseButtonDown(0)) {
    if (UiButton* old = pressed_.get()) old->SetPressed(false);
    UiButton* b = ButtonAt(p);
    pressed_ = b;
    if (b) b->SetPressed(true);
  }
  if (Input::GetMouseButtonUp(0)) {
    UiButton* b = pressed_.get();
    // Cleared before Click runs, so the click's own code finds no press still pending.
    pressed_ = nullptr;
    if (b) {
      b->SetPressed(false);
      // A click needs the release to land on the button that took the press; sliding off and back
      // on again still counts.
      if (ButtonAt(p) == b) b->Click();
    }
  }
}

// pressed_ and the canvas list are shared by all instances, so if each scene ran them, one press
// would be handled several times and the widgets queued repeatedly.
bool UiSystem::Leads() const {
  for (Scene* s : SceneManager::Loaded())
    if (s->FindSystem<UiSystem>()) return s == &GetScene();
  return true;  // a scene of its own (tools, benchmarks)
}

void UiSystem::Update(float) {
  if (Leads()) HandlePointer();
}

void UiSystem::BuildFrame(std::vector<UiQuad>& out) {
  std::vector<UiQuad> local;
  for (Canvas* canvas : Canvas::Live()) {
    float s = canvas->Scale();
    // The canvas origin is its bottom-left, so this is the window y of its bottom edge. With 1080
    // and scale 2, canvas y 100 lands at 1080 - 200 = 880.
    float height = canvas->CanvasToScreen({0, 0}).y;
    for (const Canvas::Node& n : canvas->Layout()) {
      // Applied before the graphics build, so their quads pick up the button's present look.
      if (auto* b = n.object->GetComponent<UiButton>()) b->ApplyLook();
      Vec2 scale{std::abs(n.scale.x), std::abs(n.scale.y)};
      if (scale.x <= 0 || scale.y <= 0) continue;
      // Widgets build in unscaled units: a node 200 wide at scale 2 builds at 100, and the
      // placement below multiplies it back. Zero scales were skipped above because of this
      // division.
      Vec2 size{(n.max.x - n.min.x) / scale.x, (n.max.y - n.min.y) / scale.y};
      if (n.hidden) continue;
      // Clip bounds at or beyond 1e8 in size stand for no mask, which spares those quads the
      // clipping work.
      bool clipped =
          n.clipMin.x > -1e8f || n.clipMax.x < 1e8f || n.clipMin.y > -1e8f || n.clipMax.y < 1e8f;
      for (const auto& c : n.object->Components()) {
        auto* g = dynamic_cast<UiGraphic*>(c.get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        local.clear();
        g->Build(local, {0, 0}, size);
        const UiOutline* effect = n.object->GetComponent<UiOutline>();
        // Text is left out because UiText::Build already adds its own outline or shadow quads.
        if (effect && effect->Enabled() && !dynamic_cast<UiText*>(g) && !local.empty()) {
          // Images: copies in the effect colour behind the picture.
          std::vector<UiQuad> copies;
          Vec2 d = effect->distance;
          std::vector<Vec2> offsets =
              effect->mode == UiOutline::Mode::Shadow
                  ? std::vector<Vec2>{d}
                  : std::vector<Vec2>{{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
          for (Vec2 o : offsets)
            for (UiQuad q : local) {
              for (Vec2& p : q.p) p = p + o;
              // Multiplying by the picture's alpha fades the effect with it: 0.8 on a
              // half-transparent image gives 0.4.
              q.color = {effect->effectColor.r, effect->effectColor.g, effect->effectColor.b,
                         effect->effectColor.a * q.color.a};
              copies.push_back(q);
            }
          local.insert(local.begin(), copies.begin(), copies.end());
        }
        for (UiQuad q : local) {
          // Clipping has to sit between these two conversions, since the clip bounds are in canvas
          // units.
          for (Vec2& p : q.p) p = {n.min.x + p.x * scale.x, n.min.y + p.y * scale.y};
          if (clipped && !Clip(q, n.clipMin, n.clipMax)) continue;
          for (Vec2& p : q.p) p = {p.x * s, height - p.y * s};
          out.push_back(q);
        }
      }
    }
  }
}

void UiSystem::LateUpdate(float) {
  if (!Drawing() || !Leads()) return;
  static bool prewarmed = false;
  if (!prewarmed) {
    // The glyph atlas is made once, before the first frame is drawn.
    prewarmed = true;
    Fonts::PrewarmAll();
  }
  // Kept between frames so that its storage is reused.
  static std::vector<UiQuad> quads;
  quads.clear();
  BuildFrame(quads);
  // Stored before the early return, so a drawn frame without widgets reports 0.
  lastQuads_ = quads.size();
  if (quads.empty()) return;
  const TexturePtr& atlas = SpriteAtlas::Get().GetTexture();
  const float vScale = SpriteAtlas::Get().VScale();  // the atlas is only as tall as it is filled
  for (UiQuad& q : quads) {
    // Scales this frame's copies only; the coordinates cached inside UiText stay unscaled.
    for (Vec2& uv : q.uv) uv.y *= vScale;
    Overlay::DrawCorners(q.p, q.uv, q.color, atlas, q.sdfEdge);
  }
}

}  // namespace ts
