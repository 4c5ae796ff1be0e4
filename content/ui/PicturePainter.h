#pragma once
// Paints the overlay's pictures from shapes given as signed distance functions (pixels, negative
// inside), with smooth edges at any size. Every icon of the game is painted the same way, so
// they read as one set: a soft drop shadow, a dark outline and a top-to-bottom gradient fill,
// with darker or brighter details painted over it.
//
//   PicturePainter p(96, 96);
//   auto heart = PicturePainter::Union(PicturePainter::Circle({30, 36}, 20), ...);
//   p.Icon(heart, kRedTop, kRedBottom);
//   Image picture = p.ToImage();
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Image.h"

namespace ts {

class PicturePainter {
 public:
  using Shape = std::function<float(Vec2)>;

  // The look shared by every icon.
  static constexpr Color kOutline{0.07f, 0.06f, 0.08f, 1};
  static constexpr Color kShadow{0, 0, 0, 0.55f};
  static constexpr float kOutlineWidth = 3.0f;

  PicturePainter(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Shapes. Points are pixels from the top-left corner.
  static Shape Circle(Vec2 centre, float radius);
  static Shape Ellipse(Vec2 centre, Vec2 radii);
  // A box of half-size `half` around `centre`, corners rounded by `radius`, turned by `degrees`.
  static Shape Box(Vec2 centre, Vec2 half, float radius = 0, float degrees = 0);
  // A stroke from a to b, `radius` thick on either side, with round ends.
  static Shape Capsule(Vec2 a, Vec2 b, float radius);
  // A simple polygon (either winding).
  static Shape Polygon(std::vector<Vec2> points);
  static Shape Union(Shape a, Shape b);
  static Shape Union(std::vector<Shape> shapes);
  static Shape Subtract(Shape from, Shape cut);
  static Shape Intersect(Shape a, Shape b);
  // The band of `width` around the shape's edge.
  static Shape Ring(Shape s, float width);
  static Shape Grow(Shape s, float by);

  // Paints `shape` in `color` over what is there (`softness` widens the edge, in pixels).
  void Fill(const Shape& shape, Color color, float softness = 1.0f);
  // The same with a vertical gradient from `top` at the shape's top row to `bottom` at its
  // bottom row (rows of the whole picture when the shape fills it).
  void Gradient(const Shape& shape, Color top, Color bottom, float softness = 1.0f);
  // Paints with a colour chosen per pixel.
  void Paint(const Shape& shape, const std::function<Color(Vec2)>& color, float softness = 1.0f);
  // Shadow, outline and gradient fill: the game's icon look.
  void Icon(const Shape& shape, Color top, Color bottom);

  Image ToImage() const;

 private:
  struct Px {
    float r = 0, g = 0, b = 0, a = 0;
  };
  void Over(int x, int y, Color c, float coverage);
  // Calls `visit` with every pixel the shape covers and its coverage.
  void ForEachCovered(const Shape& shape, float softness,
                      const std::function<void(int, int, Vec2, float)>& visit) const;
  int width_, height_;
  std::vector<Px> px_;
};

}  // namespace ts
