/*
 * Checks how Texture guards its RGBA pixels, four bytes each, through creation, replacement,
 * patching and resizing. Refused input must leave the texture as it was, and Version tells whether
 * the pixels changed.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace ts {
namespace {

TEST(TextureTest, BadPixelDataIsRefusedWithOneError) {
  struct Case {
    const char* name;
    int w, h;
    size_t bytes;
  };
  // 4x4 needs 64 bytes, so 60 is short; 2x2 needs 16, so 17 is one over. The 9000 wide case brings
  // the right byte count, leaving its size as the only reason to refuse it.
  const Case cases[] = {
      {"too few bytes", 4, 4, 60},   {"too many bytes", 2, 2, 17},      {"zero width", 0, 4, 0},
      {"negative height", 4, -1, 0}, {"too large", 9000, 1, 9000u * 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log::Capture log;
    EXPECT_EQ(Texture::Create(c.name, c.w, c.h, std::vector<uint8_t>(c.bytes)), nullptr);
    // Asserted, because the lines below index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.name), std::string::npos) << "names the texture";
  }
}

TEST(TextureTest, SetPixelsKeepsTheOldPicturesOnBadInputAndBumpsTheVersionOnGood) {
  auto t = Texture::Solid("moss", {0, 1, 0, 1}, 2);
  ASSERT_TRUE(t);
  uint32_t v = t->Version();
  {
    Log::Capture log;
    EXPECT_FALSE(t->SetPixels(3, 3, std::vector<uint8_t>(5)));
  }
  EXPECT_EQ(t->Version(), v);
  EXPECT_EQ(t->GetPixel(1, 1), (Color{0, 1, 0, 1}));
  // Valid data may also change the size, here from 2x2 to 1x1.
  EXPECT_TRUE(t->SetPixels(1, 1, {255, 0, 0, 255}));
  EXPECT_NE(t->Version(), v);
  EXPECT_EQ(t->GetPixel(0, 0), (Color{1, 0, 0, 1}));
}

TEST(TextureTest, PatchesOutsideTheTextureAreRefusedAndResizeKeepsTheSharedCorner) {
  auto t = Texture::Solid("wall", {1, 0, 0, 1}, 4);
  ASSERT_TRUE(t);
  // Every byte is 255, so the patch is opaque white.
  const std::vector<uint8_t> blue(2 * 2 * 4, 255);
  struct Case {
    int x, y, w, h;
    bool ok;
  };
  // On a 4x4 texture 2 + 2 = 4 just fits, while 3 + 2 = 5 overruns, once in x and once in y.
  const Case cases[] = {{2, 2, 2, 2, true},  {3, 0, 2, 1, false}, {0, 3, 1, 2, false},
                        {-1, 0, 1, 1, false}, {0, 0, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    const uint32_t v = t->Version();
    EXPECT_EQ(t->Patch(c.x, c.y, c.w, c.h, blue.data()), c.ok);
    EXPECT_EQ(t->Version() != v, c.ok) << "only a patch that lands counts as a change";
  }
  EXPECT_EQ(t->GetPixel(3, 3), Color::White());
  EXPECT_EQ(t->GetPixel(1, 1), (Color{1, 0, 0, 1}));

  // From 4x4 to 6x3 the shared part is columns 0 to 3 of rows 0 to 2, so of the patch at rows 2
  // and 3 only row 2 survives.
  ASSERT_TRUE(t->Resize(6, 3));
  EXPECT_EQ(t->Pixels().size(), 6u * 3 * 4);
  EXPECT_EQ(t->GetPixel(2, 2), Color::White()) << "the patch's top row stays";
  EXPECT_EQ(t->GetPixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(t->GetPixel(5, 0), (Color{0, 0, 0, 0})) << "new pixels are transparent black";
  Log::Capture log;
  EXPECT_FALSE(t->Resize(0, 3));
  EXPECT_EQ(t->Width(), 6);
}

}  // namespace
}  // namespace ts
