/*
 * Paints the stick and button pictures in code and builds the touch controls from them. Create
 * asks Picture for a sprite by name, Widget puts it on an object, and the TouchStick on the root
 * receives the three rectangles it works with. The painters take the picture's size as a
 * parameter, though margins and line widths are in fixed pixels.
 */
#include "content/ball/TouchControls.h"

#include "content/ui/PicturePainter.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiImage.h"
#include "ui/TouchStick.h"

namespace ts {

namespace {

using P = PicturePainter;

constexpr int kBaseSize = 256;
constexpr int kKnobSize = 128;
constexpr int kJumpSize = 192;

// Looks in the atlas first and paints only when the name is new, so building the scene again
// reuses the sprites. The name alone is the key: a changed size or painter has no effect while a
// picture of that name is present.
const Sprite* Picture(const char* name, int size, void (*paint)(PicturePainter&, float)) {
  if (const Sprite* s = SpriteAtlas::Get().Find(name)) return s;
  PicturePainter p(size, size);
  paint(p, static_cast<float>(size));
  const Image image = p.ToImage();
  return SpriteAtlas::Get().Add(name, image.Width(), image.Height(), image.Pixels());
}

// A smoky disc with a pale rim and four arrow marks.
void PaintBase(PicturePainter& p, float s) {
  const Vec2 c{s / 2, s / 2};
  p.Fill(P::Circle(c, s / 2 - 4), {0.05f, 0.06f, 0.1f, 0.45f}, 2);
  p.Fill(P::Ring(P::Circle(c, s / 2 - 8), 5), {0.9f, 0.88f, 0.8f, 0.7f}, 1.5f);
  // At 256 pixels the tips lie 128 − 30 = 98 from the centre and the arrow bases 16 further in, at
  // 82, inside the rim.
  const float r = s / 2 - 30, w = 16;
  for (Vec2 d : {Vec2{0, -1}, Vec2{0, 1}, Vec2{-1, 0}, Vec2{1, 0}}) {
    const Vec2 tip = c + d * r;
    // Swapping x and y gives a perpendicular only because d lies along an axis: (0, -1) becomes
    // (-1, 0). A diagonal d would give a flat triangle.
    const Vec2 side{d.y, d.x};
    p.Fill(P::Polygon({tip, tip - d * w + side * w, tip - d * w - side * w}),
           {0.9f, 0.88f, 0.8f, 0.6f}, 1.5f);
  }
}

// The knob: a bone-white ball with a red band, like the ball itself.
void PaintKnob(PicturePainter& p, float s) {
  const Vec2 c{s / 2, s / 2};
  p.Icon(P::Circle(c, s / 2 - 8), {0.98f, 0.96f, 0.9f, 0.95f}, {0.72f, 0.68f, 0.6f, 0.95f});
  // The circle trims the band, so it follows the ball's outline instead of sticking out at the
  // sides.
  p.Fill(P::Intersect(P::Circle(c, s / 2 - 11), P::Box(c, {s, 9})), {0.75f, 0.12f, 0.1f, 0.95f});
}

// A round gold button with an upward arrow.
void PaintJump(PicturePainter& p, float s) {
  const Vec2 c{s / 2, s / 2};
  p.Icon(P::Circle(c, s / 2 - 8), {1.0f, 0.84f, 0.35f, 0.9f}, {0.78f, 0.5f, 0.12f, 0.9f});
  const float a = s * 0.22f;
  // Picture y grows downwards, so subtracting puts the tip on top: a = 192 × 0.22 ≈ 42, and the
  // tip is about 55 pixels above the centre.
  p.Fill(P::Union(P::Polygon({{c.x, c.y - a * 1.3f}, {c.x + a, c.y}, {c.x - a, c.y}}),
                  P::Box({c.x, c.y + a * 0.55f}, {a * 0.38f, a * 0.6f}, 3)),
         {0.18f, 0.1f, 0.04f, 0.95f}, 1.5f);
}

RectTransform* Widget(Scene& scene, GameObject* parent, const char* name, const Sprite* picture) {
  GameObject* g = scene.CreateObject(name, &parent->transform());
  RectTransform* rect = g->AddComponent<RectTransform>();
  auto* image = g->AddComponent<UiImage>();
  image->sprite = picture;
  // The stick, knob and jump pictures take part in pointer hits, unlike the coin counter's.
  image->raycastTarget = true;
  return rect;
}

}  // namespace

TouchStick* TouchControls::Create(Scene& scene) {
  GameObject* root = scene.CreateObject(NAME);
  root->AddComponent<Canvas>();

  RectTransform* base = Widget(scene, root, "Stick", Picture(BASE_PICTURE, kBaseSize, PaintBase));
  base->Place({0, 0}, {0.5f, 0.5f}, {190, 190}, {230, 230});
  // The knob is a child of the base and is placed at its middle, so it follows when the base is
  // moved.
  RectTransform* knob =
      Widget(scene, base->gameObject(), "Knob", Picture(KNOB_PICTURE, kKnobSize, PaintKnob));
  knob->Place({0.5f, 0.5f}, {0, 0}, {110, 110});
  RectTransform* jump = Widget(scene, root, "Jump", Picture(JUMP_PICTURE, kJumpSize, PaintJump));
  jump->Place({1, 0}, {0.5f, 0.5f}, {-170, 170}, {170, 170});

  TouchStick* stick = root->AddComponent<TouchStick>();
  stick->m_base = base;
  stick->m_knob = knob;
  stick->m_jump = jump;
  stick->m_reach = 90;
  return stick;
}

}  // namespace ts
