/*
 * Turns shapes, held as functions from a point to a signed pixel distance, into a picture kept as
 * premultiplied float colour. The shape builders return closures that nest freely, and nothing is
 * sampled until ForEachCovered walks the pixel centres and converts distance into coverage. Fill,
 * Gradient and Icon all end in Paint, which passes each covered pixel to Over, so later calls lie
 * on top of earlier ones. ToImage only reads the buffer, so painting can go on after it.
 */
#include "content/ui/PicturePainter.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

float Saturate(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Edge coverage of a pixel whose centre lies `d` pixels from the edge.
float Coverage(float d, float softness) {
  // With softness 1 the ramp runs from full at d = -0.5, through one half on the edge, to zero at
  // d = 0.5; softness 4 stretches it to -2..2. The 0.01 floor keeps a softness of 0 from dividing
  // by zero.
  return Saturate(0.5f - d / std::max(softness, 0.01f));
}

}  // namespace

// Sizes below 1 become 1, so there is at least one pixel. px_ is sized from the clamped members,
// which relies on the class declaring width_ and height_ before it.
PicturePainter::PicturePainter(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      px_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

PicturePainter::Shape PicturePainter::Circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return (p - centre).Length() - radius; };
}

PicturePainter::Shape PicturePainter::Ellipse(Vec2 centre, Vec2 radii) {
  // A close estimate of the distance: exact on the axes, good enough for edges a pixel wide.
  return [=](Vec2 p) {
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    const float k = q.Length();
    // The direction is undefined at the very centre, where the nearest edge is the smaller radius
    // away.
    if (k < 1e-6f) return -std::min(radii.x, radii.y);
    const Vec2 g{q.x / radii.x, q.y / radii.y};
    // With radii (10, 5) and a point 12 to the right of the centre, k is 1.2 and g is 0.12 long,
    // so the result is 0.2 * 1.2 / 0.12 = 2.
    return (k - 1) * k / std::max(g.Length(), 1e-6f);
  };
}

PicturePainter::Shape PicturePainter::Box(Vec2 centre, Vec2 half, float radius, float degrees) {
  // The angle is negated because the point is turned into the box's own frame instead of turning
  // the box. As y runs down, positive degrees turn the box clockwise on screen.
  const float a = -degrees * kDeg2Rad;
  const float c = std::cos(a), s = std::sin(a);
  return [=](Vec2 p) {
    const Vec2 d = p - centre;
    const Vec2 l{d.x * c - d.y * s, d.x * s + d.y * c};
    // The box is shrunk by the radius and the last line takes the radius off again, which rounds
    // the corners. With half (10, 6), radius 2 and a local point (13, 0), q is (5, -4) and the
    // distance 5 + 0 - 2 = 3.
    const Vec2 q{std::abs(l.x) - half.x + radius, std::abs(l.y) - half.y + radius};
    const Vec2 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return o.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

PicturePainter::Shape PicturePainter::Capsule(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    // h is how far along the stroke the nearest point lies, held to 0..1 to give the round ends.
    // The floor turns a stroke with a == b into a circle.
    const float h = Saturate(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
    return (pa - ba * h).Length() - radius;
  };
}

PicturePainter::Shape PicturePainter::Polygon(std::vector<Vec2> v) {
  return [v = std::move(v)](Vec2 p) {
    // Fewer than three points enclose nothing, so the huge distance leaves every pixel uncovered.
    if (v.size() < 3) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const Vec2 b = w - e * Saturate(Dot(w, e) / std::max(Dot(e, e), 1e-6f));
      d = std::min(d, Dot(b, b));
      // Each edge crossed by a ray running right from p flips the sign, so an odd count means
      // inside. One end is tested with >= and the other with <, so a corner shared by two edges is
      // not counted twice.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
  };
}

PicturePainter::Shape PicturePainter::Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

PicturePainter::Shape PicturePainter::Union(std::vector<Shape> shapes) {
  return [s = std::move(shapes)](Vec2 p) {
    // An empty list keeps this distance and paints nothing.
    float d = 1e9f;
    for (const Shape& one : s) d = std::min(d, one(p));
    return d;
  };
}

PicturePainter::Shape PicturePainter::Subtract(Shape from, Shape cut) {
  // Negating a distance swaps inside and outside, so the maximum keeps what is in the first shape
  // and not in the second.
  return [a = std::move(from), b = std::move(cut)](Vec2 p) { return std::max(a(p), -b(p)); };
}

PicturePainter::Shape PicturePainter::Intersect(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

PicturePainter::Shape PicturePainter::Ring(Shape s, float width) {
  // A width of 4 keeps the points whose distance is between -2 and 2, half of the band on either
  // side of the edge.
  return [s = std::move(s), width](Vec2 p) { return std::abs(s(p)) - width * 0.5f; };
}

PicturePainter::Shape PicturePainter::Grow(Shape s, float by) {
  return [s = std::move(s), by](Vec2 p) { return s(p) - by; };
}

void PicturePainter::Over(int x, int y, Color c, float coverage) {
  const float a = Saturate(c.a * coverage);
  if (a <= 0) return;
  // There is no bounds check, so x and y must lie inside the picture; ForEachCovered ensures it by
  // clipping its tiles.
  Px& d = px_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  // Premultiplied "over": the result is turned back into straight alpha in ToImage.
  d.r = c.r * a + d.r * (1 - a);
  d.g = c.g * a + d.g * (1 - a);
  d.b = c.b * a + d.b * (1 - a);
  d.a = a + d.a * (1 - a);
}

void PicturePainter::Paint(const Shape& shape, const std::function<Color(Vec2)>& color,
                           float softness) {
  ForEachCovered(shape, softness, [&](int x, int y, Vec2 p, float cov) { Over(x, y, color(p), cov); });
}

void PicturePainter::ForEachCovered(const Shape& shape, float softness,
                                    const std::function<void(int, int, Vec2, float)>& visit) const {
  // Tiles whose centre lies far enough outside cannot hold a covered pixel: the shapes'
  // distances never exceed the true distance, so the test is safe for every shape.
  constexpr int kTile = 8;
  // Half a tile's diagonal, about 5.66 pixels, plus half the edge ramp. With softness 1 a tile is
  // skipped from a centre distance of about 6.16.
  const float reach = kTile * 0.7072f + 0.5f * std::max(softness, 0.01f);
  for (int ty = 0; ty < height_; ty += kTile)
    for (int tx = 0; tx < width_; tx += kTile) {
      const Vec2 c{static_cast<float>(tx) + kTile * 0.5f, static_cast<float>(ty) + kTile * 0.5f};
      if (shape(c) >= reach) continue;
      for (int y = ty; y < std::min(ty + kTile, height_); ++y)
        for (int x = tx; x < std::min(tx + kTile, width_); ++x) {
          const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
          const float cov = Coverage(shape(p), softness);
          if (cov > 0) visit(x, y, p, cov);
        }
    }
}

void PicturePainter::Fill(const Shape& shape, Color color, float softness) {
  Paint(shape, [color](Vec2) { return color; }, softness);
}

void PicturePainter::Gradient(const Shape& shape, Color top, Color bottom, float softness) {
  // The rows the shape covers decide where the gradient starts and ends.
  float y0 = static_cast<float>(height_), y1 = 0;
  // The rows are measured with a softness of 1 whatever the caller asked for, so a wide soft edge
  // does not stretch the gradient; Saturate holds the end colours beyond those rows.
  ForEachCovered(shape, 1.0f, [&](int, int y, Vec2, float) {
    y0 = std::min(y0, static_cast<float>(y));
    y1 = std::max(y1, static_cast<float>(y) + 1);
  });
  // The range starts inverted, so a shape covering no pixel ends here, before the division by its
  // height. Covering rows 10 to 29 gives y0 = 10 and y1 = 30.
  if (y1 <= y0) return;
  Paint(
      shape, [&](Vec2 p) { return Color::Lerp(top, bottom, Saturate((p.y - y0) / (y1 - y0))); },
      softness);
}

// The order matters, since each layer hides the middle of the one before and leaves only its rim.
// The shadow's offset, outline width and half softness add up to 8 pixels below the shape and 7 to
// its right, so a shape closer to the picture's border has its shadow cut.
void PicturePainter::Icon(const Shape& shape, Color top, Color bottom) {
  const float w = kOutlineWidth;
  // A soft shadow below and to the right, then the outline, then the body.
  Fill([&](Vec2 p) { return shape(p - Vec2{2, 3}) - w; }, kShadow, 4.0f);
  Fill(Grow(shape, w), kOutline);
  Gradient(shape, top, bottom);
}

Image PicturePainter::ToImage() const {
  std::vector<uint8_t> rgba(px_.size() * 4);
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(Saturate(v) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const Px& p = px_[i];
    // Dividing by alpha undoes the premultiplying: full red at alpha 0.5 is stored as 0.5 and
    // comes out as 255 with alpha 128. Untouched pixels have alpha 0 and stay all zero.
    const float inv = p.a > 0 ? 1.0f / p.a : 0;
    rgba[i * 4 + 0] = byte(p.r * inv);
    rgba[i * 4 + 1] = byte(p.g * inv);
    rgba[i * 4 + 2] = byte(p.b * inv);
    rgba[i * 4 + 3] = byte(p.a);
  }
  return Image(width_, height_, std::move(rgba));
}

}  // namespace ts
