#pragma once
// The one texture every UI picture and glyph is drawn from, so the whole overlay batches into a
// single run. Content code generates RGBA pictures and adds them by name at start-up; fonts
// place their glyphs here too. The atlas lives for the whole run (pictures survive scene
// loads). Pixels are uploaded once per frame when something changed.
//
// The atlas is kSize pixels wide and as tall as its shelves need (grown in steps of kStep rows,
// up to kSize): a HUD fills less than half of the square. Once a window has drawn with it, the
// pixels are held only in the GPU's copy (Texture::releaseAfterUpload). Texture coordinates of sprites and glyphs are given for the full
// kSize square, so they never change when the atlas grows; whoever draws with the texture
// multiplies v by VScale().
//
//   const Sprite* heart = SpriteAtlas::Get().Add("heart", 64, 64, pixels);
//   image->sprite = SpriteAtlas::Get().Find("heart");
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/ui/Sprite.h"

namespace ts {

class SpriteAtlas {
 public:
  static constexpr int kSize = 2048;
  static constexpr int kStep = 64;

  static SpriteAtlas& Get();

  // Adds (or replaces) the picture `name`: `rgba` holds width × height × 4 bytes, rows top
  // first. `border` are nine-slice borders in pixels (left, bottom, right, top). Bad sizes or a
  // full atlas log one error and return nullptr.
  const Sprite* Add(const std::string& name, int width, int height,
                    const std::vector<uint8_t>& rgba, Vec4 border = {});
  const Sprite* Find(std::string_view name) const;
  // The plain white block untextured quads are drawn with.
  const Sprite& White() const { return *white_; }

  // A free rectangle of the atlas (glyphs); false when full. `uvMin`/`uvMax` as for sprites.
  bool Allocate(int width, int height, int& x, int& y);
  // Copies pixels (rows top first) into the atlas at x, y. `alphaOnly`: one byte per pixel
  // written as white with that alpha.
  void Write(int x, int y, int width, int height, const uint8_t* pixels, bool alphaOnly);
  Vec2 Uv(int x, int y) const { return {x / float(kSize), y / float(kSize)}; }

  // The texture (its pixels are the atlas's only copy).
  const TexturePtr& GetTexture() const { return texture_; }
  // Texture v of the texture as it is, per v of the sprites' and glyphs' coordinates.
  float VScale() const { return static_cast<float>(kSize) / static_cast<float>(height_); }
  int Height() const { return height_; }
  size_t SpriteCount() const { return sprites_.size(); }

 private:
  SpriteAtlas();
  // Makes the texture at least `rows` tall (a multiple of kStep, at most kSize), keeping what
  // is drawn in it.
  void Grow(int rows);
  TexturePtr texture_;
  int height_ = kStep;
  // Shelf packing: rows of pictures, each shelf as tall as its tallest picture.
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  bool reportedFull_ = false;
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  Sprite* white_ = nullptr;
};

}  // namespace ts
