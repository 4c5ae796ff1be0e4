/*
 * Checks the geometry that UI images and gauges produce and the packing of pictures into the
 * shared sprite atlas. Image tests build quads straight from a `UiImage` and measure their area or
 * corners, with no scene. Atlas tests add flat-coloured pictures and read the texture back to see
 * where they landed. The atlas is one object for the whole process, so pictures from earlier tests
 * may still be in it; each test uses its own names and assumes no starting height. The scrollbar
 * test alone loads a UI scene.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiScrollbar.h"
#include "tests/ui/UiFixture.h"

namespace ts {
namespace {

using test::UiFixture;

// Sums the quads by the shoelace formula. Each quad's absolute value is taken, so the winding does
// not matter, and a quad with a repeated corner counts as the triangle it is. Quads that overlap
// are counted twice. A unit square gives s = 2 and so an area of 1.
float Area(const std::vector<UiQuad>& quads) {
  float a = 0;
  for (const UiQuad& q : quads) {
    float s = 0;
    for (int i = 0; i < 4; ++i) {
      Vec2 p = q.p[i], n = q.p[(i + 1) % 4];
      s += p.x * n.y - n.x * p.y;
    }
    a += std::abs(s) * 0.5f;
  }
  return a;
}

// Four bytes per pixel, all set to `v`, alpha included, so any channel identifies the picture
// later.
std::vector<uint8_t> Pixels(int w, int h, uint8_t v) {
  return std::vector<uint8_t>(w * h * 4, v);
}

TEST(ImageTest, FillsCoverTheRightShareOfTheRectangle) {
  UiImage image;
  image.type = UiImage::Type::Filled;
  struct Case {
    UiImage::FillMethod method;
    float amount;
    float share;
  };
  // Radial fills of a square sweep an eighth of its area per 45 degrees.
  for (Case c :
       {Case{UiImage::FillMethod::Horizontal, 0.25f, 0.25f},
        Case{UiImage::FillMethod::Vertical, 0.6f, 0.6f}, Case{UiImage::FillMethod::Radial360, 0, 0},
        Case{UiImage::FillMethod::Radial360, 0.125f, 0.125f},
        Case{UiImage::FillMethod::Radial360, 0.5f, 0.5f},
        Case{UiImage::FillMethod::Radial360, 0.875f, 0.875f},
        Case{UiImage::FillMethod::Radial360, 1, 1},
        Case{UiImage::FillMethod::Horizontal, 1.5f, 1}}) {
    image.fillMethod = c.method;
    image.fillAmount = c.amount;
    std::vector<UiQuad> out;
    // The second vector is a size, not a far corner: a quarter fill must cover 2500 of the 10000
    // square units. An amount of 1.5 is held to a full fill.
    image.Build(out, {10, 10}, {100, 100});
    EXPECT_NEAR(Area(out), c.share * 100 * 100, 1) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST(ImageTest, RadialFillStartsAtItsOriginAndRunsItsWay) {
  UiImage image;
  image.type = UiImage::Type::Filled;
  image.fillMethod = UiImage::FillMethod::Radial360;
  image.fillAmount = 0.25f;
  struct Case {
    int origin;
    bool clockwise;
    Vec2 quarter;  // the unit-square quarter covered
  };
  // Origin 0 covers {1, 1} clockwise and {0, 1} the other way, so both sweeps start on the line
  // from the centre to the middle of the y = 1 edge. Each higher origin moves the start a quarter
  // turn clockwise.
  for (Case c : {Case{0, true, {1, 1}}, Case{0, false, {0, 1}}, Case{1, true, {1, 0}},
                 Case{2, true, {0, 0}}, Case{3, true, {0, 1}}}) {
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    std::vector<UiQuad> out;
    image.Build(out, {0, 0}, {1, 1});
    for (const UiQuad& q : out)
      for (Vec2 p : q.p) {
        // Being within 0.5 of a corner of the unit square means lying in that corner's quarter;
        // the small extra allows for rounding.
        EXPECT_NEAR(p.x, c.quarter.x, 0.5f + 1e-4f) << c.origin << c.clockwise;
        EXPECT_NEAR(p.y, c.quarter.y, 0.5f + 1e-4f) << c.origin << c.clockwise;
      }
  }
}

TEST(ImageTest, SlicedKeepsBordersAndSimpleKeepsAspectWhenAsked) {
  const Sprite* panel =
      SpriteAtlas::Get().Add("test/panel", 32, 32, Pixels(32, 32, 200), {8, 8, 8, 8});
  ASSERT_NE(panel, nullptr);
  UiImage image;
  image.sprite = panel;
  image.type = UiImage::Type::Sliced;
  std::vector<UiQuad> out;
  image.Build(out, {0, 0}, {200, 100});
  // Three columns by three rows. The first quad is the corner at the origin and the last begins at
  // 200 - 8 and 100 - 8, so only the pieces between the borders stretch.
  ASSERT_EQ(out.size(), 9u);
  EXPECT_EQ(out[0].p[2], (Vec2{8, 8})) << "the corner stays 8 units";
  EXPECT_EQ(out[8].p[0], (Vec2{192, 92}));
  EXPECT_NEAR(Area(out), 200 * 100, 0.5f);
  image.type = UiImage::Type::Simple;
  // The square sprite fits a 200 by 100 box as 100 by 100, centred, so its left edge is at (200 -
  // 100) / 2 = 50.
  image.preserveAspect = true;
  out.clear();
  image.Build(out, {0, 0}, {200, 100});
  EXPECT_NEAR(Area(out), 100 * 100, 0.5f);
  EXPECT_FLOAT_EQ(out[0].p[0].x, 50);
}

TEST(SpriteAtlasTest, PicturesAreReplacedInPlaceAndBadOnesRefused) {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  const Sprite* a = atlas.Add("test/heart", 16, 16, Pixels(16, 16, 10));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(atlas.Find("test/heart"), a);
  // The pointer has to survive a replacement, because images keep a plain `Sprite` pointer.
  EXPECT_EQ(atlas.Add("test/heart", 24, 24, Pixels(24, 24, 20)), a) << "the same Sprite, updated";
  EXPECT_EQ(a->width, 24);
  Log::Capture log;
  // Refused for its data: 8 by 8 pixels are 256 bytes where 16 by 16 needs 1024.
  EXPECT_EQ(atlas.Add("test/bad", 16, 16, Pixels(8, 8, 0)), nullptr);
  // Here the byte count is right, so it is the width that gets it refused.
  EXPECT_EQ(atlas.Add("test/huge", 5000, 4, Pixels(5000, 4, 0)), nullptr);
  EXPECT_TRUE(log.Contains("test/bad", LogLevel::Error));
  // Texture coordinates stay inside the atlas and clear of each other.
  const Sprite* b = atlas.Add("test/coin", 16, 16, Pixels(16, 16, 30));
  bool apart = b->uvMin.x >= a->uvMax.x || a->uvMin.x >= b->uvMax.x || b->uvMin.y >= a->uvMax.y ||
               a->uvMin.y >= b->uvMax.y;
  EXPECT_TRUE(apart);
}

TEST(SpriteAtlasTest, GrowingKeepsWhatIsDrawnAndTheCoordinatesOfEveryPicture) {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  const int before = atlas.Height();
  const Sprite* small = atlas.Add("test/growSmall", 8, 8, Pixels(8, 8, 77));
  ASSERT_NE(small, nullptr);
  // Copied by value, because the atlas can update a `Sprite` in place and comparing it with itself
  // would prove nothing.
  const Vec2 smallUv = small->uvMin;
  // Taller than the whole texture was: it cannot fit without the atlas growing.
  const Sprite* tall = atlas.Add("test/growTall", 8, before, Pixels(8, before, 155));
  ASSERT_NE(tall, nullptr);
  EXPECT_GT(atlas.Height(), before);
  EXPECT_EQ(atlas.Height() % SpriteAtlas::kStep, 0);
  const TexturePtr& texture = atlas.GetTexture();
  ASSERT_EQ(texture->Height(), atlas.Height());
  // Growth must not move the coordinates of pictures already placed, or quads built earlier would
  // sample the wrong spot.
  EXPECT_EQ(small->uvMin.x, smallUv.x);
  EXPECT_EQ(small->uvMin.y, smallUv.y);
  // Coordinates are for the full square; times VScale they land on the texture as it is.
  auto at = [&](const Sprite* s) {
    // Turns the coordinate into a texture row. The 0.5 added below rounds to the nearest pixel, so
    // a tiny float error cannot pick the neighbour.
    const float v = s->uvMin.y * atlas.VScale() * static_cast<float>(texture->Height());
    return texture->GetPixel(static_cast<int>(s->uvMin.x * SpriteAtlas::kSize + 0.5f),
                             static_cast<int>(v + 0.5f));
  };
  EXPECT_NEAR(at(small).r, 77 / 255.0f, 1e-6);
  EXPECT_NEAR(at(tall).r, 155 / 255.0f, 1e-6);
  const float bottom = tall->uvMax.y * atlas.VScale();
  EXPECT_LE(bottom, 1.0f) << "the tall picture lies inside the texture";
}

TEST(SpriteAtlasTest, MixedSizesPackWithoutOverlapping) {
  SpriteAtlas& atlas = SpriteAtlas::Get();
  struct Placed {
    const Sprite* sprite;
    uint8_t value;
  };
  std::vector<Placed> placed;
  // Tall pictures first, then small ones and glyph-sized ones that fill the ends of their rows.
  for (int i = 0; i < 60; ++i) {
    // The first eight run from 90 by 60 up to 181 by 179; the rest stay under 46 by 40, for
    // example 22 by 23 at i = 8.
    const int w = i < 8 ? 90 + 13 * i : 6 + (i * 7) % 40;
    const int h = i < 8 ? 60 + 17 * i : 5 + (i * 11) % 35;
    // Values run from 10 to 246 in steps of 4, so they fit a byte and no two pictures share one.
    const uint8_t value = static_cast<uint8_t>(10 + i * 4);
    const Sprite* s = atlas.Add("test/pack" + std::to_string(i), w, h, Pixels(w, h, value));
    ASSERT_NE(s, nullptr) << i;
    placed.push_back({s, value});
  }
  // Every picture still holds its own pixels wherever it lies, so nothing was written over it.
  const TexturePtr& texture = atlas.GetTexture();
  // Taken after the last picture is added, since any of them may have made the texture grow.
  const float rows = static_cast<float>(texture->Height());
  for (const Placed& p : placed) {
    SCOPED_TRACE(p.sprite->name);
    const int x0 = static_cast<int>(p.sprite->uvMin.x * SpriteAtlas::kSize + 0.5f);
    const int y0 = static_cast<int>(p.sprite->uvMin.y * atlas.VScale() * rows + 0.5f);
    // Stops before the loop below could read past the last row.
    ASSERT_LE(y0 + p.sprite->height, texture->Height());
    for (int y = y0; y < y0 + p.sprite->height; ++y)
      for (int x = x0; x < x0 + p.sprite->width; ++x)
        ASSERT_NEAR(texture->GetPixel(x, y).g, p.value / 255.0f, 1e-6) << x << ", " << y;
  }
}

class GaugeTest : public UiFixture {};

TEST_F(GaugeTest, ScrollbarHandleCoversItsSizeOfTheTrack) {
  UiScrollbar* bar = nullptr;
  GameObject* handle = nullptr;
  LoadUi([&](Scene& s, GameObject* c) {
    GameObject* track = Widget(s, c, "Spree", {0.5f, 0.5f}, {0, 0}, {300, 20});
    handle = s.CreateObject("Handle", &track->transform());
    handle->AddComponent<RectTransform>();
    bar = track->AddComponent<UiScrollbar>();
    bar->handle = handle->GetComponent<RectTransform>();
  });
  struct Case {
    UiScrollbar::Direction dir;
    float size;
    Vec4 rect;  // left, top, right, bottom in window pixels
  };
  // The track is 300 by 20 about the screen centre (640, 360), so it spans 490 to 790 and 350 to
  // 370. A quarter is 75 wide and ends at 565; right to left, the half starts at 640 and keeps the
  // right edge. Size 2 is held to the whole track and -1 to zero width at the left edge.
  for (Case c : {Case{UiScrollbar::Direction::LeftToRight, 0.25f, {490, 350, 565, 370}},
                 Case{UiScrollbar::Direction::RightToLeft, 0.5f, {640, 350, 790, 370}},
                 Case{UiScrollbar::Direction::LeftToRight, 2, {490, 350, 790, 370}},
                 Case{UiScrollbar::Direction::LeftToRight, -1, {490, 350, 490, 370}}}) {
    bar->direction = c.dir;
    bar->SetSize(c.size);
    Vec4 r = ScreenRect(handle);
    EXPECT_NEAR(r.x, c.rect.x, 0.01f) << c.size;
    EXPECT_NEAR(r.y, c.rect.y, 0.01f) << c.size;
    EXPECT_NEAR(r.z, c.rect.z, 0.01f) << c.size;
    EXPECT_NEAR(r.w, c.rect.w, 0.01f) << c.size;
  }
}

}  // namespace
}  // namespace ts
