#include "platform/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/ui/SpriteAtlas.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TS_FONT_MAPS_FILES 1
#endif

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace ts {

// FreeType reads the font files: they come from outside the program (the system's font folders,
// or TS_FONT_DIR), and FreeType is built to take any bytes, checking every table it reads.
struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The file's bytes, which the face reads from as long as it lives: mapped read-only from the
  // file where the system can (only the pages of the tables and glyphs read are brought in, and
  // they stay the file's), else held here.
  std::vector<uint8_t> bytes;
  void* mapped = nullptr;
  size_t mappedSize = 0;
  const uint8_t* Data() const {
    return mapped ? static_cast<const uint8_t*>(mapped) : bytes.data();
  }
  size_t Size() const { return mapped ? mappedSize : bytes.size(); }

  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
#if TS_FONT_MAPS_FILES
    if (mapped) munmap(mapped, mappedSize);
#endif
  }

  unsigned GlyphIndex(uint32_t cp) const { return FT_Get_Char_Index(face, cp); }
  // The glyph's outline in font units, unhinted; false when it has none (a bitmap-only glyph,
  // a glyph the file describes badly).
  bool LoadOutline(unsigned index) {
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                                       FT_LOAD_IGNORE_TRANSFORM) != 0)
      return false;
    return face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
  }
  bool OutlineEmpty() const {
    return face->glyph->outline.n_contours <= 0 || face->glyph->outline.n_points <= 0;
  }
};

namespace {

// The pixel box of the loaded outline at `scale` pixels per font unit, y down from the baseline
// (as the field code places glyphs); false when it is empty or too large to draw.
bool PixelBox(FT_Face face, double scale, int& x0, int& y0, int& x1, int& y1) {
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  const double bx0 = std::floor(box.xMin * scale), by0 = std::floor(-box.yMax * scale);
  const double bx1 = std::ceil(box.xMax * scale), by1 = std::ceil(-box.yMin * scale);
  constexpr double kLimit = 1 << 14;
  if (!(bx1 > bx0 && by1 > by0) || bx1 - bx0 > kLimit || by1 - by0 > kLimit ||
      std::fabs(bx0) > kLimit || std::fabs(by0) > kLimit)
    return false;
  x0 = static_cast<int>(bx0);
  y0 = static_cast<int>(by0);
  x1 = static_cast<int>(bx1);
  y1 = static_cast<int>(by1);
  return true;
}

}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
#if TS_FONT_MAPS_FILES
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    void* mapped = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
      mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (mapped != MAP_FAILED) {
      auto impl = std::make_unique<Impl>();
      impl->mapped = mapped;
      impl->mappedSize = static_cast<size_t>(st.st_size);
      return Open(std::move(impl), path, error);
    }
  }
#endif
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot read the font file " + path;
    return nullptr;
  }
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  return FromBytes(std::move(bytes), path, error);
}

std::unique_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, const std::string& path,
                                      std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  return Open(std::move(impl), path, error);
}

std::unique_ptr<Font> Font::Open(std::unique_ptr<Impl> bytes, const std::string& path,
                                 std::string& error) {
  std::unique_ptr<Font> font(new Font());
  font->impl_ = std::move(bytes);
  font->path_ = path;
  Impl& impl = *font->impl_;
  error = "the file " + path + " is not a font FreeType can read";
  if (FT_Init_FreeType(&impl.library) != 0) {
    impl.library = nullptr;
    error = "the font library cannot start for " + path;
    return nullptr;
  }
  if (impl.Size() == 0 ||
      FT_New_Memory_Face(impl.library, impl.Data(), static_cast<FT_Long>(impl.Size()), 0,
                         &impl.face) != 0) {
    impl.face = nullptr;
    return nullptr;
  }
  FT_Face face = impl.face;
  // Outline faces only, with a sensible em (the format allows 16 to 16384 units).
  if (!FT_IS_SCALABLE(face) || face->units_per_EM < 16 || face->units_per_EM > 16384) {
    return nullptr;
  }
  error.clear();
  // Font size here means the em height, so "32" looks the same in every face.
  font->scale_ = kFieldSize / static_cast<float>(face->units_per_EM);
  font->ascent_ = face->ascender * font->scale_;
  font->descent_ = face->descender * font->scale_;
  font->lineGap_ =
      std::max(0, face->height - (face->ascender - face->descender)) * font->scale_;
  return font;
}

Font::Glyph& Font::Lookup(uint32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  unsigned index = impl_->GlyphIndex(cp);
  if (index == 0 && cp != 0xFFFD && cp != '?') {
    // Missing from the face: the replacement mark, or a question mark.
    Glyph& fallback = Lookup(impl_->GlyphIndex(0xFFFD) ? 0xFFFD : '?');
    return glyphs_.emplace(cp, fallback).first->second;
  }
  if (impl_->LoadOutline(index)) {
    g.advance = static_cast<float>(impl_->face->glyph->metrics.horiAdvance) * scale_;
    int x0, y0, x1, y1;
    if (!impl_->OutlineEmpty() && PixelBox(impl_->face, scale_, x0, y0, x1, y1)) {
      // Pixel boxes run y down from the baseline; the field adds the padding all round.
      float p = static_cast<float>(kFieldPadding);
      g.min = {x0 - p, -y1 - p};
      g.max = {x1 + p, -y0 + p};
      g.empty = false;
    }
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

Font::Field Font::MakeField(Impl& im, uint32_t cp) const {
  Field out;
  unsigned index = im.GlyphIndex(cp);
  if (index == 0) index = im.GlyphIndex(im.GlyphIndex(0xFFFD) ? 0xFFFD : '?');
  // The outline is drawn four times finer, then the distance to its edge is measured on that
  // picture and sampled at the field's pixels.
  constexpr int kOver = 4;
  constexpr int kMaxFine = 6 * static_cast<int>(kFieldSize) * kOver;
  const int pad = kFieldPadding * kOver;
  const double fine = static_cast<double>(scale_) * kOver;
  int x0, y0, x1, y1;
  if (!im.LoadOutline(index) || im.OutlineEmpty() ||
      !PixelBox(im.face, fine, x0, y0, x1, y1)) {
    return out;
  }
  int w = (x1 - x0 + 2 * pad + kOver - 1) / kOver, h = (y1 - y0 + 2 * pad + kOver - 1) / kOver;
  int W = w * kOver, H = h * kOver;
  // A glyph is about one em (kFieldSize pixels) across; one several em wide or tall is a damaged
  // or hostile file, whose field would cost seconds and megabytes.
  if (W > kMaxFine || H > kMaxFine) {
    return out;
  }
  std::vector<uint8_t> ink(static_cast<size_t>(W) * H, 0);
  // Font units to 26.6 pixels of the fine picture, then moved so that the box's top-left corner
  // lands `pad` pixels into it (the bitmap's rows run from the top, its origin is bottom-left).
  FT_Outline& outline = im.face->glyph->outline;
  const FT_Fixed toPixels = static_cast<FT_Fixed>(std::lround(fine * 64 * 65536));
  FT_Matrix matrix{toPixels, 0, 0, toPixels};
  FT_Outline_Transform(&outline, &matrix);
  FT_Outline_Translate(&outline, static_cast<FT_Pos>(pad - x0) * 64,
                       static_cast<FT_Pos>(H + y0 - pad) * 64);
  FT_Bitmap bitmap{};
  bitmap.rows = static_cast<unsigned>(H);
  bitmap.width = static_cast<unsigned>(W);
  bitmap.pitch = W;
  bitmap.buffer = ink.data();
  bitmap.num_grays = 256;
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  if (FT_Outline_Get_Bitmap(im.library, &outline, &bitmap) != 0) {
    return out;
  }
  std::vector<uint8_t> inside(ink.size()), outside(ink.size());
  for (size_t i = 0; i < ink.size(); ++i) {
    inside[i] = ink[i] >= 128;
    outside[i] = !inside[i];
  }
  std::vector<float> toInk = DistanceField(inside, W, H), toGap = DistanceField(outside, W, H);
  out.pixels.resize(static_cast<size_t>(w) * h);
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
      out.pixels[static_cast<size_t>(fy) * w + fx] =
          static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
    }
  out.empty = false;
  out.w = w;
  out.h = h;
  out.left = static_cast<float>(x0 - pad) / kOver;
  out.top = static_cast<float>(y0 - pad) / kOver;
  return out;
}

void Font::Place(Glyph& g, const Field& f) {
  g.hasField = true;  // tried: a failure is not tried again every frame
  if (f.empty) {
    g.empty = true;
    return;
  }
  int x, y;
  SpriteAtlas& atlas = SpriteAtlas::Get();
  if (!atlas.Allocate(f.w, f.h, x, y)) {
    Log::Error("UI atlas: no room left for the glyphs of " + path_);
    g.empty = true;
    return;
  }
  atlas.Write(x, y, f.w, f.h, f.pixels.data(), true);
  g.uvMin = atlas.Uv(x, y);
  g.uvMax = atlas.Uv(x + f.w, y + f.h);
  g.min = {f.left, -(f.top + f.h)};
  g.max = {f.left + f.w, -f.top};
  ++fields_;
}

const Font::Glyph& Font::GetDrawableGlyph(uint32_t cp) {
  Glyph& g = Lookup(cp);
  if (g.hasField || g.empty) return g;
  Place(g, MakeField(*impl_, cp));
  return g;
}

float Font::Kerning(uint32_t a, uint32_t b) const {
  if (!FT_HAS_KERNING(impl_->face)) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(impl_->face, impl_->GlyphIndex(a), impl_->GlyphIndex(b),
                     FT_KERNING_UNSCALED, &delta) != 0)
    return 0;
  return static_cast<float>(delta.x) * scale_;
}

namespace {

// Printable ASCII and a few signs captions use, so showing them later does not re-upload the
// atlas mid-game.
std::vector<uint32_t> PrewarmSet() {
  std::vector<uint32_t> set;
  for (uint32_t c = 33; c < 127; ++c) set.push_back(c);
  for (uint32_t c : {0xD7u, 0x2013u, 0x2014u, 0x2026u, 0x2022u, 0x20ACu, 0xFFFDu}) set.push_back(c);
  return set;
}

}  // namespace

void Font::StartPrewarm() {
  if (prewarm_.valid()) return;
  // A FreeType face is not shared between threads: the worker opens its own on the same bytes,
  // which do not change while the font lives.
  prewarm_ = std::async(std::launch::async, [this] {
    std::vector<std::pair<uint32_t, Field>> fields;
    Impl own;
    if (FT_Init_FreeType(&own.library) != 0) {
      own.library = nullptr;
      return fields;
    }
    if (FT_New_Memory_Face(own.library, impl_->Data(), static_cast<FT_Long>(impl_->Size()), 0,
                           &own.face) != 0) {
      own.face = nullptr;
      return fields;
    }
    for (uint32_t c : PrewarmSet()) fields.emplace_back(c, MakeField(own, c));
    return fields;
  });
}

void Font::Prewarm() {
  if (prewarm_.valid()) {
    // Fields the worker could not make (none at all when its face did not open) are made here.
    for (auto& [c, field] : prewarm_.get()) {
      Glyph& g = Lookup(c);
      if (!g.hasField && !g.empty) Place(g, field);
    }
  }
  for (uint32_t c : PrewarmSet()) GetDrawableGlyph(c);
}

}  // namespace ts
