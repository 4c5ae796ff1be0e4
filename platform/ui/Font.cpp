#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wconversion"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ts {

struct Font::Impl {
  stbtt_fontinfo info{};
};

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read the font file " + path;
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font());
  font->data_.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  font->impl_ = std::make_unique<Impl>();
  font->path_ = path;
  const unsigned char* d = font->data_.data();
  int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(d, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&font->impl_->info, d, offset)) {
    error = "the file " + path + " is not a font stb_truetype can read";
    return nullptr;
  }
  // Font size here means the em height, so "32" looks the same in every face.
  font->scale_ = stbtt_ScaleForMappingEmToPixels(&font->impl_->info, kFieldSize);
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&font->impl_->info, &asc, &desc, &gap);
  font->ascent_ = asc * font->scale_;
  font->descent_ = desc * font->scale_;
  font->lineGap_ = gap * font->scale_;
  return font;
}

Font::Glyph& Font::Lookup(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  const stbtt_fontinfo& info = impl_->info;
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
  if (index == 0 && cp != 0xFFFD && cp != '?') {
    // Missing from the face: the replacement mark, or a question mark.
    Glyph& fallback = Lookup(stbtt_FindGlyphIndex(&info, 0xFFFD) ? 0xFFFD : '?');
    return glyphs_.emplace(cp, fallback).first->second;
  }
  int adv, lsb;
  stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
  g.advance = adv * scale_;
  int x0, y0, x1, y1;
  if (!stbtt_IsGlyphEmpty(&info, index)) {
    stbtt_GetGlyphBitmapBox(&info, index, scale_, scale_, &x0, &y0, &x1, &y1);
    // Bitmap boxes run y down from the baseline; the field adds the padding all round.
    float p = static_cast<float>(kFieldPadding);
    g.min = {x0 - p, -y1 - p};
    g.max = {x1 + p, -y0 + p};
    g.empty = x1 <= x0 || y1 <= y0;
  }
  return glyphs_.emplace(cp, g).first->second;
}

const Font::Glyph& Font::GetGlyph(uint32_t cp) {
  return Lookup(cp);
}

namespace {

// Squared distances along one row or column to the nearest zero of `f` (0 on the feature,
// a large value elsewhere), by the lower envelope of parabolas.
void Distance1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                std::vector<float>& z, int n) {
  constexpr float kInf = 1e20f;
  int k = 0;
  v[0] = 0;
  z[0] = -kInf;
  z[1] = kInf;
  for (int q = 1; q < n; ++q) {
    float s;
    while (true) {
      int p = v[k];
      s = ((f[q] + q * q) - (f[p] + p * p)) / (2.0f * (q - p));
      if (s > z[k] || k == 0) break;
      --k;
    }
    if (s <= z[k]) s = z[k];
    ++k;
    v[k] = q;
    z[k] = s;
    z[k + 1] = kInf;
  }
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (z[k + 1] < q) ++k;
    float dq = static_cast<float>(q - v[k]);
    d[q] = dq * dq + f[v[k]];
  }
}

// Squared distance of every pixel to the nearest pixel where `feature` holds.
std::vector<float> DistanceField(const std::vector<uint8_t>& feature, int w, int h) {
  constexpr float kInf = 1e20f;
  std::vector<float> grid(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < grid.size(); ++i) grid[i] = feature[i] ? 0 : kInf;
  int n = std::max(w, h);
  std::vector<float> f(n), d(n), z(n + 1);
  std::vector<int> v(n);
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) f[y] = grid[static_cast<size_t>(y) * w + x];
    Distance1d(f, d, v, z, h);
    for (int y = 0; y < h; ++y) grid[static_cast<size_t>(y) * w + x] = d[y];
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) f[x] = grid[static_cast<size_t>(y) * w + x];
    Distance1d(f, d, v, z, w);
    for (int x = 0; x < w; ++x) grid[static_cast<size_t>(y) * w + x] = d[x];
  }
  return grid;
}

}  // namespace

const Font::Glyph& Font::GetDrawableGlyph(uint32_t cp) {
  Glyph& g = Lookup(cp);
  if (g.hasField || g.empty) return g;
  g.hasField = true;  // tried: a failure is not tried again every frame
  const stbtt_fontinfo& info = impl_->info;
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
  if (index == 0)
    index = stbtt_FindGlyphIndex(&info, stbtt_FindGlyphIndex(&info, 0xFFFD) ? 0xFFFD : '?');
  // The outline is drawn four times finer, then the distance to its edge is measured on that
  // picture and sampled at the field's pixels. (This works for TrueType and CFF outlines alike;
  // stb_truetype's own distance fields skip the cubic curves of CFF fonts.)
  constexpr int kOver = 4;
  const int pad = kFieldPadding * kOver;
  int x0, y0, x1, y1;
  stbtt_GetGlyphBitmapBox(&info, index, scale_ * kOver, scale_ * kOver, &x0, &y0, &x1, &y1);
  int w = (x1 - x0 + 2 * pad + kOver - 1) / kOver, h = (y1 - y0 + 2 * pad + kOver - 1) / kOver;
  int W = w * kOver, H = h * kOver;
  if (x1 <= x0 || y1 <= y0 || W > 4096 || H > 4096) {
    g.empty = true;
    return g;
  }
  std::vector<uint8_t> ink(static_cast<size_t>(W) * H, 0);
  stbtt_MakeGlyphBitmap(&info, &ink[static_cast<size_t>(pad) * W + pad], x1 - x0, y1 - y0, W,
                        scale_ * kOver, scale_ * kOver, index);
  std::vector<uint8_t> inside(ink.size()), outside(ink.size());
  for (size_t i = 0; i < ink.size(); ++i) {
    inside[i] = ink[i] >= 128;
    outside[i] = !inside[i];
  }
  std::vector<float> toInk = DistanceField(inside, W, H), toGap = DistanceField(outside, W, H);
  std::vector<uint8_t> field(static_cast<size_t>(w) * h);
  for (int fy = 0; fy < h; ++fy)
    for (int fx = 0; fx < w; ++fx) {
      // The mean signed distance of the block's middle four fine pixels (outside positive).
      float sum = 0;
      for (int dy = 1; dy <= 2; ++dy)
        for (int dx = 1; dx <= 2; ++dx) {
          size_t i = static_cast<size_t>(fy * kOver + dy) * W + (fx * kOver + dx);
          sum += inside[i] ? -(std::sqrt(toGap[i]) - 0.5f) : std::sqrt(toInk[i]) - 0.5f;
        }
      float distance = sum / 4 / kOver;  // field pixels
      float value = 128.0f - distance * (128.0f / kFieldPadding);
      field[static_cast<size_t>(fy) * w + fx] =
          static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
  int x, y;
  SpriteAtlas& atlas = SpriteAtlas::Get();
  if (!atlas.Allocate(w, h, x, y)) {
    Log::Error("UI atlas: no room left for the glyphs of " + path_);
    g.empty = true;
    return g;
  }
  atlas.Write(x, y, w, h, field.data(), true);
  g.uvMin = atlas.Uv(x, y);
  g.uvMax = atlas.Uv(x + w, y + h);
  float left = static_cast<float>(x0 - pad) / kOver, top = static_cast<float>(y0 - pad) / kOver;
  g.min = {left, -(top + h)};
  g.max = {left + w, -top};
  ++fields_;
  return g;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
         scale_;
}

void Font::Prewarm() {
  for (uint32_t c = 33; c < 127; ++c) GetDrawableGlyph(c);
  // A few signs captions use, so showing them later does not re-upload the atlas mid-game.
  for (uint32_t c : {0xD7u, 0x2013u, 0x2014u, 0x2026u, 0x2022u, 0x20ACu, 0xFFFDu}) GetDrawableGlyph(c);
}

}  // namespace ts
