/*
 * Turns UTF-8 text into glyph quads and caches them until something they depend on changes. Build
 * compares a key of all its inputs with the stored one; on a difference it decodes and breaks the
 * text into lines, aligns the block and refills mesh_. Cached quads are relative to the
 * rectangle's corner, so moving a label costs only an offset per corner. PreferredSize shares
 * BreakLines but touches neither the key nor the mesh.
 */
#include "platform/ui/UiText.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UiOutline.h"

namespace ts {

namespace {

// UTF-8 to code points; a malformed byte becomes U+FFFD and decoding goes on after it.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0, n = s.size();
  while (i < n) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80             ? 0
                : (b & 0xE0) == 0xC0 ? 1
                : (b & 0xF0) == 0xE0 ? 2
                : (b & 0xF8) == 0xF0 ? 3
                                     : -1;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < n;
    // The mask keeps the lead byte's payload bits: 0xC3 0xA9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    uint32_t cp = ok ? (extra == 0 ? b : b & (0x3Fu >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    static constexpr uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Also rejects overlong forms, surrogates and values past the Unicode range. `!ok` must be
    // tested first, because extra may be -1 and would index outside kMin.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips one byte, not the whole claimed sequence, so a valid character right after a broken
      // lead byte is still decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Canvas units per field pixel of a face at `fontSize`.
float UnitScale(float fontSize) {
  return fontSize / Font::kFieldSize;
}

}  // namespace

void UiText::SetText(std::string text) {
  if (text != text_) text_ = std::move(text);
}

std::vector<UiText::Line> UiText::BreakLines(Font* face, float maxWidth) const {
  // Starts with one line, so empty text still measures one line high and Build can subtract 1 from
  // the count.
  std::vector<Line> lines(1);
  float s = UnitScale(fontSize);
  auto advance = [&](uint32_t prev, uint32_t cp) {
    // Without a face, each character is estimated at 0.55 of the font size.
    if (!face) return fontSize * 0.55f;
    float k = prev ? face->Kerning(prev, cp) : 0;
    return (face->GetGlyph(cp).advance + k) * s;
  };
  std::vector<uint32_t> cps = DecodeUtf8(text_);
  size_t i = 0;
  while (i < cps.size()) {
    if (cps[i] == '\n') {
      lines.emplace_back();
      ++i;
      continue;
    }
    // One word (with the spaces before it) at a time, so wrapping breaks between words.
    size_t j = i;
    while (j < cps.size() && cps[j] == ' ') ++j;
    while (j < cps.size() && cps[j] != ' ' && cps[j] != '\n') ++j;
    Line& line = lines.back();
    float w = 0;
    // Kerning carries over from the last character already on the line.
    uint32_t prev = line.codepoints.empty() ? 0 : line.codepoints.back();
    for (size_t k = i; k < j; ++k) {
      w += advance(prev, cps[k]);
      prev = cps[k];
    }
    // With maxWidth 100, a line of 70 and a word of 40 wrap. A word wider than the limit is never
    // split: on an empty line it is placed whole and overflows.
    if (wrap && maxWidth > 0 && !line.codepoints.empty() && line.width + w > maxWidth) {
      Line next;
      // The width is measured afresh, since the dropped spaces and the kerning against the
      // previous line no longer apply.
      prev = 0;
      size_t k = i;
      while (k < j && cps[k] == ' ') ++k;  // a wrapped line does not start with spaces
      for (; k < j; ++k) {
        next.width += advance(prev, cps[k]);
        next.codepoints.push_back(cps[k]);
        prev = cps[k];
      }
      lines.push_back(std::move(next));
    } else {
      line.codepoints.insert(line.codepoints.end(), cps.begin() + static_cast<long>(i),
                             cps.begin() + static_cast<long>(j));
      line.width += w;
    }
    i = j;
  }
  return lines;
}

Vec2 UiText::PreferredSize() {
  Font* face = Fonts::Get(font);
  // A maximum of 0 turns wrapping off even when `wrap` is set.
  std::vector<Line> lines = BreakLines(face, 0);
  float width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  float s = UnitScale(fontSize);
  float lineHeight = face ? face->LineHeight() * s * lineSpacing : fontSize * 1.2f * lineSpacing;
  return {width, lineHeight * static_cast<float>(lines.size())};
}

void UiText::Build(std::vector<UiQuad>& out, Vec2 min, Vec2 size) {
  const UiOutline* effect = GetComponent<UiOutline>();
  // A disabled outline counts as none, so toggling it changes the key's mode to or from -1 and
  // forces a rebuild.
  if (effect && !effect->Enabled()) effect = nullptr;
  // Everything baked into the quads belongs in this key, colour included; an input left out would
  // leave stale geometry on screen. `min` is absent because it is added at the end.
  Key key{text_,
          font,
          fontSize,
          lineSpacing,
          size.x,
          size.y,
          alignment,
          wrap,
          effect ? static_cast<int>(effect->mode) : -1,
          effect ? effect->distance : Vec2{},
          effect ? effect->effectColor : Color{},
          DrawColor()};
  if (!built_ || !(key == key_)) {
    key_ = key;
    built_ = true;
    ++meshBuilds_;
    mesh_.clear();
    Font* face = Fonts::Get(font);
    // When this fails the empty mesh is cached too, and nothing is drawn.
    if (face && !text_.empty() && DrawColor().a > 0 && fontSize > 0 && fontSize < 4096) {
      float s = UnitScale(fontSize);
      std::vector<Line> lines = BreakLines(face, size.x);
      float lineHeight = face->LineHeight() * s * lineSpacing;
      // Line steps lie between baselines, so three lines use two of them plus one
      // ascent-to-descent span: 2 * 40 + 36 = 116.
      float block = lineHeight * static_cast<float>(lines.size() - 1) +
                    (face->Ascent() - face->Descent()) * s;
      // Relies on TextAnchor listing three columns per row: MiddleRight is 5, giving column 2 and
      // row 1.
      int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
      // With y up, a rectangle 100 high and a block of 40 put the top at 100, 70 or 40 for upper,
      // middle and lower.
      float top = row == 0 ? size.y : row == 1 ? (size.y + block) * 0.5f : block;
      float baseline = top - face->Ascent() * s;
      Color fill = DrawColor();
      std::vector<UiQuad> glyphs, effects;
      float outlineEdge = 0.5f;
      if (effect && effect->mode == UiOutline::Mode::Outline) {
        float px = std::abs(effect->distance.x) / s;
        // Lowering the edge level from 0.5 thickens the glyph: a width of half the field padding
        // gives 0.25. The floor of 0.02 keeps the level above zero for wide outlines.
        outlineEdge = std::max(0.02f, 0.5f - px / (2.0f * Font::kFieldPadding));
      }
      Color effectColor = effect ? effect->effectColor : Color{};
      effectColor.a *= fill.a;
      for (const Line& line : lines) {
        // A line wider than the rectangle gets a negative start when centred or right-aligned, so
        // it sticks out on both sides or on the left.
        float x = column == 0   ? 0
                  : column == 1 ? (size.x - line.width) * 0.5f
                                : size.x - line.width;
        uint32_t prev = 0;
        for (uint32_t cp : line.codepoints) {
          if (prev) x += face->Kerning(prev, cp) * s;
          const Font::Glyph& g = face->GetDrawableGlyph(cp);
          if (!g.empty) {
            Vec2 a{x + g.min.x * s, baseline + g.min.y * s},
                b{x + g.max.x * s, baseline + g.max.y * s};
            glyphs.push_back(UiQuad::Rect(a, b, g.uvMin, g.uvMax, fill, 0.5f));
            if (effect) {
              if (effect->mode == UiOutline::Mode::Outline) {
                effects.push_back(UiQuad::Rect(a, b, g.uvMin, g.uvMax, effectColor, outlineEdge));
              } else {
                Vec2 d = effect->distance;
                effects.push_back(UiQuad::Rect(a + d, b + d, g.uvMin, g.uvMax, effectColor, 0.5f));
              }
            }
          }
          // Glyphs without a picture still move the pen.
          x += g.advance * s;
          prev = cp;
        }
        baseline -= lineHeight;
      }
      // Every outline goes under every letter, so neighbours' outlines never cover a letter.
      mesh_ = std::move(effects);
      mesh_.insert(mesh_.end(), glyphs.begin(), glyphs.end());
    }
  }
  // Works on copies, so mesh_ stays relative and can be reused at another position.
  for (UiQuad q : mesh_) {
    for (Vec2& p : q.p) p = p + min;
    out.push_back(q);
  }
}

void UiText::Reflect(Fields& f) {
  UiGraphic::Reflect(f);
  // Writing text_ directly is enough, because Build compares it with the key on every call.
  f("text", text_);
  f("font", font);
  f("fontSize", fontSize);
  f("alignment", alignment);
  f("wrap", wrap);
  f("lineSpacing", lineSpacing);
}

}  // namespace ts
