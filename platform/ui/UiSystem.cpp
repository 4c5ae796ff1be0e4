#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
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

bool UiSystem::Drawing() {
  if (forceDrawing_) return true;
  Renderer* r = Renderer::Current();
  return r && !r->Headless();
}

std::vector<GameObject*> UiSystem::Raycast(Vec2 screen) {
  std::vector<GameObject*> hits;
  std::vector<Canvas*> canvases = Canvas::Live();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec2 p = canvas->ScreenToCanvas(screen);
    const auto& nodes = canvas->Layout();
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
      if (p.x < n->min.x || p.x > n->max.x || p.y < n->min.y || p.y > n->max.y) continue;
      for (const auto& c : n->object->Components()) {
        auto* g = dynamic_cast<UiGraphic*>(c.get());
        if (g && g->raycastTarget && g->IsActiveAndEnabled()) {
          hits.push_back(n->object);
          break;
        }
      }
    }
  }
  return hits;
}

UiButton* UiSystem::ButtonAt(Vec2 screen) {
  std::vector<GameObject*> hits = Raycast(screen);
  if (hits.empty()) return nullptr;
  // The topmost widget takes the press for the nearest button it belongs to.
  auto* b = hits.front()->GetComponentInParent<UiButton>();
  return b && b->interactable && b->IsActiveAndEnabled() ? b : nullptr;
}

void UiSystem::HandlePointer() {
  Vec2 p = Input::MousePosition();
  if (Input::GetMouseButtonDown(0)) {
    if (UiButton* old = pressed_.get()) old->SetPressed(false);
    UiButton* b = ButtonAt(p);
    pressed_ = b;
    if (b) b->SetPressed(true);
  }
  if (Input::GetMouseButtonUp(0)) {
    UiButton* b = pressed_.get();
    pressed_ = nullptr;
    if (b) {
      b->SetPressed(false);
      if (ButtonAt(p) == b) b->Click();
    }
  }
}

void UiSystem::Update(float) {
  if (handledFrame_ == Time::FrameCount()) return;
  handledFrame_ = Time::FrameCount();
  HandlePointer();
}

void UiSystem::BuildFrame(std::vector<UiQuad>& out) {
  std::vector<UiQuad> local;
  for (Canvas* canvas : Canvas::Live()) {
    float s = canvas->Scale();
    float height = canvas->CanvasToScreen({0, 0}).y;
    for (const Canvas::Node& n : canvas->Layout()) {
      if (auto* b = n.object->GetComponent<UiButton>()) b->ApplyLook();
      Vec2 scale{std::abs(n.scale.x), std::abs(n.scale.y)};
      if (scale.x <= 0 || scale.y <= 0) continue;
      Vec2 size{(n.max.x - n.min.x) / scale.x, (n.max.y - n.min.y) / scale.y};
      for (const auto& c : n.object->Components()) {
        auto* g = dynamic_cast<UiGraphic*>(c.get());
        if (!g || !g->IsActiveAndEnabled()) continue;
        local.clear();
        g->Build(local, {0, 0}, size);
        const UiOutline* effect = n.object->GetComponent<UiOutline>();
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
              q.color = {effect->effectColor.r, effect->effectColor.g, effect->effectColor.b,
                         effect->effectColor.a * q.color.a};
              copies.push_back(q);
            }
          local.insert(local.begin(), copies.begin(), copies.end());
        }
        for (UiQuad q : local) {
          for (Vec2& p : q.p)
            p = {(n.min.x + p.x * scale.x) * s, height - (n.min.y + p.y * scale.y) * s};
          out.push_back(q);
        }
      }
    }
  }
}

void UiSystem::LateUpdate(float) {
  if (drawnFrame_ == Time::FrameCount()) return;
  drawnFrame_ = Time::FrameCount();
  if (!Drawing()) return;
  static bool prewarmed = false;
  if (!prewarmed) {
    // The glyph atlas is made once, before the first frame is drawn.
    prewarmed = true;
    Fonts::PrewarmAll();
  }
  static std::vector<UiQuad> quads;
  quads.clear();
  BuildFrame(quads);
  lastQuads_ = quads.size();
  if (quads.empty()) return;
  const TexturePtr& atlas = SpriteAtlas::Get().GetTexture();
  for (const UiQuad& q : quads) Overlay::DrawCorners(q.p, q.uv, q.color, atlas, q.sdfEdge);
}

}  // namespace ts
