/*
 * Fits a reference-sized layout to the window and flattens the widget tree under a canvas into a
 * list in drawing order. The walk runs from the canvas object down, handing each parent's size,
 * pivot, origin, scale and clip to its children and writing the resulting rectangles into their
 * RectTransforms. A shared registry, filled on enable and emptied on disable or destruction,
 * supplies the list of live canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMask.h"
#include "platform/ui/UiSystem.h"

namespace ts {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

float Canvas::ScaleFor(int width, int height) {
  // Clamping to 1 keeps the scale above zero for a window of no size, since the callers divide by
  // it.
  float w = static_cast<float>(std::max(1, width));
  float h = static_cast<float>(std::max(1, height));
  // The smaller ratio wins: a 1920 × 720 window gives min(1.5, 1) = 1, so the canvas is 1920 × 720
  // units.
  return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

float Canvas::Scale() const {
  return ScaleFor(Screen::Width(), Screen::Height());
}

Vec2 Canvas::Size() const {
  float s = Scale();
  return {Screen::Width() / s, Screen::Height() / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  float s = Scale();
  return {screen.x / s, (Screen::Height() - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  float s = Scale();
  return {canvas.x * s, Screen::Height() - canvas.y * s};
}

GameObject* Canvas::Find(std::string_view path) const {
  GameObject* at = gameObject();
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Leading, doubled and trailing slashes give empty names, so "/HUD//Medkit" finds the same
    // object as "HUD/Medkit".
    if (name.empty()) continue;
    at = at->FindChild(name);
  }
  // An empty path never leaves the canvas object, which does not count as a match.
  return at == gameObject() ? nullptr : at;
}

// The returned list is a member that the next call clears and refills, so references into it last
// only until then.
const std::vector<Canvas::Node>& Canvas::Layout() {
  nodes_.clear();
  Vec2 size = Size();
  // The canvas object itself: the whole canvas, origin at its bottom-left corner.
  if (auto* r = gameObject()->GetComponent<RectTransform>()) {
    r->size_ = size;
    r->worldMin_ = {0, 0};
    r->worldMax_ = size;
  }
  constexpr float kFar = 1e9f;
  LayoutChildren(gameObject(), size, {0, 0}, {0, 0}, {1, 1}, {-kFar, -kFar}, {kFar, kFar});
  return nodes_;
}

// `parentSize` and `parentPivot` describe the parent's rectangle in its own units; `origin` is
// where the parent's pivot lies on the canvas and `scale` the parent's accumulated scale.
void Canvas::LayoutChildren(GameObject* parent, Vec2 parentSize, Vec2 parentPivot, Vec2 origin,
                            Vec2 scale, Vec2 clipMin, Vec2 clipMax) {
  for (Transform* t : parent->transform().Children()) {
    GameObject* child = t->gameObject();
    // A canvas further down lays out and draws its own widgets.
    if (!child->ActiveInHierarchy() || child->GetComponent<Canvas>()) continue;
    Vec3 ls = t->LocalScale();
    Vec2 childScale{scale.x * ls.x, scale.y * ls.y};
    Vec2 parentMin{-parentPivot.x * parentSize.x, -parentPivot.y * parentSize.y};
    Vec2 size, pivot, pivotLocal;
    RectTransform* rect = child->GetComponent<RectTransform>();
    if (rect) {
      Vec2 span{rect->anchorMax.x - rect->anchorMin.x, rect->anchorMax.y - rect->anchorMin.y};
      size = {span.x * parentSize.x + rect->sizeDelta.x, span.y * parentSize.y + rect->sizeDelta.y};
      size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
      pivot = rect->pivot;
      // The anchor point the pivot is measured from: anchors 0 and 1 with pivot 0.5 give 0.5,
      // which in a 1280-wide parent with pivot 0 is x = 640 before anchoredPosition is added.
      Vec2 ref{Lerp(rect->anchorMin.x, rect->anchorMax.x, pivot.x),
               Lerp(rect->anchorMin.y, rect->anchorMax.y, pivot.y)};
      pivotLocal = {parentMin.x + ref.x * parentSize.x + rect->anchoredPosition.x,
                    parentMin.y + ref.y * parentSize.y + rect->anchoredPosition.y};
    } else {
      // A plain group takes over its parent's rectangle and pivot, so its children anchor as if
      // directly under that parent. Its local scale still applies, but its local position is not
      // used.
      size = parentSize;
      pivot = parentPivot;
      pivotLocal = {0, 0};
    }
    // The pivot offset is in the parent's units and takes the parent's scale; the extents around
    // it take the child's.
    Vec2 o{origin.x + scale.x * pivotLocal.x, origin.y + scale.y * pivotLocal.y};
    Vec2 a{o.x - childScale.x * pivot.x * size.x, o.y - childScale.y * pivot.y * size.y};
    Vec2 b{o.x + childScale.x * (1 - pivot.x) * size.x,
           o.y + childScale.y * (1 - pivot.y) * size.y};
    // A negative scale swaps the two corners, so they are sorted again.
    Vec2 mn{std::min(a.x, b.x), std::min(a.y, b.y)}, mx{std::max(a.x, b.x), std::max(a.y, b.y)};
    if (rect) {
      rect->size_ = size;
      rect->worldMin_ = mn;
      rect->worldMax_ = mx;
    }
    Node node{child, rect, mn, mx, childScale, clipMin, clipMax};
    Vec2 innerMin = clipMin, innerMax = clipMax;
    auto* mask = child->GetComponent<UiMask>();
    if (mask && mask->IsActiveAndEnabled()) {
      // Nested masks intersect. The mask's own node keeps the clip from above, and only its
      // descendants get the narrower one.
      innerMin = {std::max(clipMin.x, mn.x), std::max(clipMin.y, mn.y)};
      innerMax = {std::min(clipMax.x, mx.x), std::min(clipMax.y, mx.y)};
      node.hidden = !mask->showGraphic;
    }
    // Added before the recursion so that a parent draws beneath its children.
    nodes_.push_back(node);
    LayoutChildren(child, size, pivot, o, childScale, innerMin, innerMax);
  }
}

std::vector<Canvas*> Canvas::Live() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->IsActiveAndEnabled()) out.push_back(c);
  // Stable, so canvases of equal order stay in the order they were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

void Canvas::OnEnable() {
  auto& r = Registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  if (Scene* s = GetScene()) s->System<UiSystem>();
}

Canvas::~Canvas() {
  // The registry holds raw pointers, so a canvas must not outlive its entry here; erasing one
  // already gone does nothing.
  std::erase(Registry(), this);
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
}
void Canvas::OnDestroy() {
  std::erase(Registry(), this);
}

void Canvas::Reflect(Fields& f) {
  f("sortingOrder", sortingOrder);
}

}  // namespace ts
