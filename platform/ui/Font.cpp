#include "platform/ui/Font.h"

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

const Font::Glyph& Font::GetDrawableGlyph(uint32_t cp) {
  Glyph& g = Lookup(cp);
  if (g.hasField || g.empty) return g;
  const stbtt_fontinfo& info = impl_->info;
  int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
  if (index == 0)
    index = stbtt_FindGlyphIndex(&info, stbtt_FindGlyphIndex(&info, 0xFFFD) ? 0xFFFD : '?');
  int w = 0, h = 0, xoff = 0, yoff = 0;
  // Inside the outline the field is above 128, it falls by 128 / padding per pixel outside.
  unsigned char* field = stbtt_GetGlyphSDF(&info, scale_, index, kFieldPadding, 128,
                                           128.0f / kFieldPadding, &w, &h, &xoff, &yoff);
  g.hasField = true;  // tried: a failure is not tried again every frame
  if (!field) {
    g.empty = true;
    return g;
  }
  int x, y;
  SpriteAtlas& atlas = SpriteAtlas::Get();
  if (atlas.Allocate(w, h, x, y)) {
    atlas.Write(x, y, w, h, field, true);
    g.uvMin = atlas.Uv(x, y);
    g.uvMax = atlas.Uv(x + w, y + h);
    g.min = {static_cast<float>(xoff), static_cast<float>(-(yoff + h))};
    g.max = {static_cast<float>(xoff + w), static_cast<float>(-yoff)};
    ++fields_;
  } else {
    Log::Error("UI atlas: no room left for the glyphs of " + path_);
    g.empty = true;
  }
  stbtt_FreeSDF(field, nullptr);
  return g;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) *
         scale_;
}

void Font::Prewarm() {
  for (uint32_t c = 33; c < 127; ++c) GetDrawableGlyph(c);
  for (uint32_t c = 161; c < 256; ++c) GetDrawableGlyph(c);
  for (uint32_t c : {0x2013u, 0x2014u, 0x2026u, 0x20ACu, 0x00D7u}) GetDrawableGlyph(c);
}

}  // namespace ts
