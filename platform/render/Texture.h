#pragma once
// An RGBA8 image that materials draw with. Content generates the pixels (noise, stripes, moss);
// the GPU copy is made the first time the texture is drawn and refreshed after SetPixels.
// Sampling is linear with mipmaps and repeats outside 0..1 unless switched off. Cost: width ×
// height × 4 bytes for the pixels held here, as much again for the GPU copy (a third more with
// mipmaps), and an upload after each SetPixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class Texture {
 public:
  // Checks that `rgba` holds width × height × 4 bytes and that both sizes are 1..8192; on bad
  // input logs one error naming the texture and returns nullptr.
  static std::shared_ptr<Texture> Create(std::string name, int width, int height,
                                         std::vector<uint8_t> rgba);
  // A texture of one colour (handy as a placeholder).
  static std::shared_ptr<Texture> Solid(std::string name, Color color, int size = 4);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Replaces the pixels (same checks as Create); false and unchanged on bad input.
  bool SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // The pixels to change in place (width × height × 4 bytes, rows top first), for an owner that
  // keeps no copy of its own; bumps the version, so the GPU copy is refreshed.
  uint8_t* EditPixels() {
    ++version_;
    return pixels_.data();
  }
  Color GetPixel(int x, int y) const;

  // Sampling settings, read when the GPU copy is made.
  bool repeat = true;
  bool mipmaps = true;
  bool linear = true;

  // Bumped by SetPixels; the GPU copy is refreshed when it differs.
  uint32_t Version() const { return version_; }

 private:
  Texture() = default;
  static bool Valid(const std::string& name, int width, int height, size_t bytes);
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint32_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ts
