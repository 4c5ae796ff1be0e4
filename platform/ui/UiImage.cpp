#include "platform/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/SpriteAtlas.h"

namespace ts {

void UiImage::SetSprite(const std::string& name) {
  sprite = SpriteAtlas::Get().Find(name);
}

namespace {

// The point of a unit square (0..1) where a ray from its centre at `degrees` clockwise from up
// leaves it.
Vec2 SquareEdge(float degrees) {
  float a = degrees * kDeg2Rad;
  Vec2 d{std::sin(a), std::cos(a)};
  float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
  return {0.5f + d.x * t, 0.5f + d.y * t};
}

}  // namespace

void UiImage::Build(std::vector<UiQuad>& out, Vec2 min, Vec2 size) {
  const Sprite& s = sprite ? *sprite : SpriteAtlas::Get().White();
  Color c = DrawColor();
  if (c.a <= 0 || size.x <= 0 || size.y <= 0) return;
  Vec2 uvMin = s.uvMin, uvMax = s.uvMax;
  // A point of the rectangle from unit coordinates (y up), and its atlas coordinate.
  auto at = [&](Vec2 n) { return Vec2{min.x + n.x * size.x, min.y + n.y * size.y}; };
  auto uvAt = [&](Vec2 n) {
    return Vec2{uvMin.x + n.x * (uvMax.x - uvMin.x), uvMax.y - n.y * (uvMax.y - uvMin.y)};
  };
  auto rect = [&](Vec2 n0, Vec2 n1) {
    UiQuad q;
    Vec2 corners[4] = {{n0.x, n0.y}, {n1.x, n0.y}, {n1.x, n1.y}, {n0.x, n1.y}};
    for (int i = 0; i < 4; ++i) {
      q.p[i] = at(corners[i]);
      q.uv[i] = uvAt(corners[i]);
    }
    q.color = c;
    out.push_back(q);
  };

  if (type == Type::Simple || (!sprite && type == Type::Sliced)) {
    if (preserveAspect && sprite && s.width > 0 && s.height > 0) {
      float k = std::min(size.x / s.width, size.y / s.height);
      Vec2 fit{s.width * k / size.x, s.height * k / size.y};
      rect({(1 - fit.x) * 0.5f, (1 - fit.y) * 0.5f}, {(1 + fit.x) * 0.5f, (1 + fit.y) * 0.5f});
    } else {
      rect({0, 0}, {1, 1});
    }
    return;
  }

  if (type == Type::Sliced) {
    // Borders in picture pixels = canvas units, shrunk together when the rectangle is smaller.
    float l = s.border.x, b = s.border.y, r = s.border.z, t = s.border.w;
    float kx = l + r > size.x ? size.x / (l + r) : 1, ky = b + t > size.y ? size.y / (b + t) : 1;
    float xs[4] = {0, l * kx / size.x, 1 - r * kx / size.x, 1};
    float ys[4] = {0, b * ky / size.y, 1 - t * ky / size.y, 1};
    float us[4] = {0, l / s.width, 1 - r / s.width, 1};
    float vs[4] = {0, b / s.height, 1 - t / s.height, 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
        UiQuad q;
        Vec2 n[4] = {
            {xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
        Vec2 m[4] = {
            {us[i], vs[j]}, {us[i + 1], vs[j]}, {us[i + 1], vs[j + 1]}, {us[i], vs[j + 1]}};
        for (int k = 0; k < 4; ++k) {
          q.p[k] = at(n[k]);
          q.uv[k] = uvAt(m[k]);
        }
        q.color = c;
        out.push_back(q);
      }
    return;
  }

  // Filled.
  if (!(fillAmount > 0)) return;  // NaN too
  float f = std::min(fillAmount, 1.0f);
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1)
        rect({1 - f, 0}, {1, 1});
      else
        rect({0, 0}, {f, 1});
      return;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        rect({0, 1 - f}, {1, 1});
      else
        rect({0, 0}, {1, f});
      return;
    case FillMethod::Radial360: {
      float start = 90.0f * std::clamp(fillOrigin, 0, 3);
      float sweep = 360.0f * f;
      auto dir = [&](float a) { return start + (fillClockwise ? a : -a); };
      Vec2 centre{0.5f, 0.5f};
      // Eight slices of 45 degrees: each ends on a corner or an edge's middle, so every
      // slice is one triangle whose outer side lies on a single edge of the square.
      for (int i = 0; i < 8; ++i) {
        float a0 = 45.0f * i, a1 = std::min(45.0f * (i + 1), sweep);
        if (a1 <= a0) break;
        Vec2 n[4] = {centre, SquareEdge(dir(a0)), SquareEdge(dir(a1)), SquareEdge(dir(a1))};
        UiQuad q;
        for (int k = 0; k < 4; ++k) {
          q.p[k] = at(n[k]);
          q.uv[k] = uvAt(n[k]);
        }
        q.color = c;
        out.push_back(q);
      }
      return;
    }
  }
}

void UiImage::Reflect(Fields& f) {
  UiGraphic::Reflect(f);
  f("sprite", sprite);
  f("type", type);
  f("fillMethod", fillMethod);
  f("fillOrigin", fillOrigin);
  f("fillClockwise", fillClockwise);
  f("fillAmount", fillAmount);
  f("preserveAspect", preserveAspect);
}

}  // namespace ts
