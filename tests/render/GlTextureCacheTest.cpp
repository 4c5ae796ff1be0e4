// Textures reach the GPU with a full chain of mipmap levels made on the CPU: every level's size
// halves down to 1 × 1 (a level missing or of the wrong size leaves the texture incomplete, and
// an incomplete texture samples as black), and each level is the mean of the one above. A
// texture that gives up its pixels after the upload keeps every later change on the GPU and
// gets its pixels back when the cache goes.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GlTextureCache.h"

namespace ts {
namespace {

class GlTextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.vsync = false;
    window = Window::Open(o);
    if (!window) GTEST_SKIP() << "no display to open a window on";
  }
  std::unique_ptr<Window> window;
};

// A black and white checkerboard of single texels.
TexturePtr Checker(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x + y) % 2)
        for (int c = 0; c < 3; ++c) px[(static_cast<size_t>(y) * w + x) * 4 + c] = 0;
  return Texture::Create("checker", w, h, std::move(px));
}

TEST_F(GlTextureCacheTest, EveryMipmapLevelIsMadeDownToOneTexel) {
  GlTextureCache cache;
  const std::vector<std::pair<int, int>> sizes = {{8, 8}, {5, 3}, {1, 7}, {300, 2}, {1, 1}};
  for (auto [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    glBindTexture(GL_TEXTURE_2D, cache.Get(Checker(w, h)));
    int level = 0;
    for (int lw = w, lh = h;; lw = std::max(1, lw / 2), lh = std::max(1, lh / 2), ++level) {
      GLint gw = 0, gh = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &gw);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &gh);
      ASSERT_EQ(gw, lw) << "level " << level;
      ASSERT_EQ(gh, lh) << "level " << level;
      if (lw == 1 && lh == 1) break;
    }
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlTextureCacheTest, TheSmallestLevelIsTheMeanOfTheTexture) {
  GlTextureCache cache;
  TexturePtr checker = Checker(16, 16);
  glBindTexture(GL_TEXTURE_2D, cache.Get(checker));
  uint8_t texel[4] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 4, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(texel[c], 128, 1) << "channel " << c;
  EXPECT_EQ(texel[3], 255);

  // New pixels of another size make a new chain.
  std::vector<uint8_t> red(4 * 2 * 4, 0);
  for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  ASSERT_TRUE(checker->SetPixels(4, 2, red));
  glBindTexture(GL_TEXTURE_2D, cache.Get(checker));
  glGetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  EXPECT_EQ(texel[0], 255);
  EXPECT_EQ(texel[1], 0);
  GLint w = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &w);
  EXPECT_EQ(w, 1);
}

// The GPU copy's top level, rows from the top.
std::vector<uint8_t> GpuPixels(GLuint id, int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return px;
}

TEST_F(GlTextureCacheTest, AReleasedTextureKeepsItsPatchesAndGrowthOnTheGpuAndGetsItsPixelsBack) {
  TexturePtr atlas = Checker(8, 4);
  atlas->mipmaps = false;
  atlas->releaseAfterUpload = true;
  const std::vector<uint8_t> before = atlas->Pixels();
  const std::vector<uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255};
  std::vector<uint8_t> expected;
  {
    GlTextureCache cache;
    GLuint id = cache.Get(atlas);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(atlas->PixelsReleased());
    EXPECT_TRUE(atlas->Pixels().empty()) << "the GPU copy is the only one";

    // Another cache never had the pixels: it draws nothing rather than garbage.
    EXPECT_EQ(GlTextureCache().Get(atlas), 0u);

    // A patch before and after growing, then drawn once.
    ASSERT_TRUE(atlas->Patch(1, 1, 2, 1, red.data()));
    ASSERT_TRUE(atlas->Resize(8, 6));
    ASSERT_TRUE(atlas->Patch(6, 5, 2, 1, red.data()));
    EXPECT_EQ(cache.Get(atlas), id);
    GLint h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(h, 6);
    expected.assign(8 * 6 * 4, 0);
    std::copy(before.begin(), before.end(), expected.begin());
    auto put = [&](int x, int y) {
      std::copy(red.begin(), red.begin() + 4, expected.begin() + (y * 8 + x) * 4);
    };
    put(1, 1), put(2, 1), put(6, 5), put(7, 5);
    EXPECT_EQ(GpuPixels(id, 8, 6), expected);

    // A patch made after the last draw is not lost when the cache goes.
    ASSERT_TRUE(atlas->Patch(0, 5, 2, 1, red.data()));
    put(0, 5), put(1, 5);
  }
  EXPECT_FALSE(atlas->PixelsReleased());
  EXPECT_EQ(atlas->Pixels(), expected);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // A new cache uploads it whole, like any texture.
  GlTextureCache again;
  GLuint id = again.Get(atlas);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(GpuPixels(id, 8, 6), expected);
}

}  // namespace
}  // namespace ts
