#pragma once
// A TrueType/OpenType face whose glyphs are drawn from distance fields in the UI atlas, so a
// label stays crisp at any size and can carry an outline for free. Metrics are read at once;
// a glyph's field is made the first time it is drawn (Prewarm makes a set up front, and
// StartPrewarm makes that set on a worker thread ahead of time).
//
// Sizes are in canvas units of the font size (the em height a label asks for); metrics below
// are given at kFieldSize and scale linearly. Cost: making a glyph's field (a finer
// rasterisation and a distance transform) is the dearest part of drawing a new text, which is
// why the common set is made ahead; afterwards a glyph costs a lookup. Fields keep their atlas
// space until the run ends.
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class Font {
 public:
  // The pixel size glyph fields are made at and the distance (pixels) they reach beyond the
  // outline: labels scale them, outlines may be at most this wide at that size.
  static constexpr float kFieldSize = 40;
  static constexpr int kFieldPadding = 6;

  // Reads the font file (mapped read-only where the system can); nullptr (and `error` set) when
  // it is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
  // The same from the file's bytes; `path` names it in messages.
  static std::unique_ptr<Font> FromBytes(std::vector<uint8_t> bytes, const std::string& path,
                                         std::string& error);
  ~Font();

  struct Glyph {
    float advance = 0;  // at kFieldSize
    Vec2 min, max;      // field box relative to the pen on the baseline, y up, at kFieldSize
    Vec2 uvMin, uvMax;  // atlas; uvMin top-left
    bool hasField = false;
    bool empty = true;  // nothing to draw (space)
  };
  // Metrics of a code point (the replacement glyph for ones the font lacks).
  const Glyph& GetGlyph(uint32_t codepoint);
  // Makes the glyph's field now if it has none yet (only drawing needs it).
  const Glyph& GetDrawableGlyph(uint32_t codepoint);
  float Kerning(uint32_t a, uint32_t b) const;  // at kFieldSize
  float Ascent() const { return ascent_; }      // at kFieldSize, above the baseline
  float Descent() const { return descent_; }    // at kFieldSize, below (negative)
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }
  const std::string& Path() const { return path_; }
  // Makes the fields of printable ASCII and a few common signs (× – — … • €) at once; others
  // are made when first drawn.
  void Prewarm();
  // Starts making the fields Prewarm makes on a worker thread, with a face of its own read
  // from the same bytes; the atlas is still written by Prewarm (or GetDrawableGlyph), on the
  // calling thread.
  void StartPrewarm();
  size_t FieldCount() const { return fields_; }

 private:
  struct Impl;
  // A glyph's field before it has a place in the atlas; its box is in field pixels.
  struct Field {
    bool empty = true;
    int w = 0, h = 0;
    float left = 0, top = 0;  // of the box, relative to the pen, y down
    std::vector<uint8_t> pixels;
  };
  Font() = default;
  // Opens the face on the bytes `impl` holds or maps.
  static std::unique_ptr<Font> Open(std::unique_ptr<Impl> impl, const std::string& path,
                                    std::string& error);
  Glyph& Lookup(uint32_t codepoint);
  // The distance field of a code point, drawn with `face` (the font's own, or a worker's).
  Field MakeField(Impl& face, uint32_t codepoint) const;
  // Writes a field into the atlas as the glyph's.
  void Place(Glyph& glyph, const Field& field);
  std::unique_ptr<Impl> impl_;
  std::string path_;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  float scale_ = 1, ascent_ = 0, descent_ = 0, lineGap_ = 0;
  size_t fields_ = 0;
  std::future<std::vector<std::pair<uint32_t, Field>>> prewarm_;  // last: joined first
};

}  // namespace ts
