#pragma once
// An RGBA8 image that materials draw with. Content generates the pixels (noise, stripes, moss);
// the GPU copy is made the first time the texture is drawn and refreshed after SetPixels.
// Sampling is linear with mipmaps and repeats outside 0..1 unless switched off. Cost: width ×
// height × 4 bytes for the pixels held here, as much again for the GPU copy (a third more with
// mipmaps), and an upload after each SetPixels.
//
// A texture with `releaseAfterUpload` set holds its pixels only until the GPU copy is made: the
// GPU copy is then the only one, later Patch calls are queued and uploaded as regions, and a
// Resize is carried out on the GPU. When the GPU copy goes (its context ends), the backend reads
// it back into the texture, so a later context can upload it again. Pixels() is empty while the
// pixels are released.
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
  // Copies a width × height block of RGBA pixels (rows top first) to x, y; false and unchanged
  // when the block does not lie inside the texture. Bumps the version.
  bool Patch(int x, int y, int width, int height, const uint8_t* rgba);
  // Changes the size, keeping the pixels both sizes share (new ones are transparent black);
  // false and unchanged outside 1..8192. Bumps the version.
  bool Resize(int width, int height);
  // The pixel at x, y (clamped to the texture); transparent black while the pixels are released.
  Color GetPixel(int x, int y) const;

  // Sampling settings, read when the GPU copy is made.
  bool repeat = true;
  bool mipmaps = true;
  bool linear = true;
  // The pixels are freed once the GPU copy is made (see the header).
  bool releaseAfterUpload = false;

  // Bumped by every change; the GPU copy is refreshed when it differs.
  uint32_t Version() const { return version_; }

  // For the backend that holds the GPU copy of a releaseAfterUpload texture.
  struct Region {
    int x, y, width, height;
    std::vector<uint8_t> rgba;
  };
  bool PixelsReleased() const { return released_; }
  // Frees the pixels after they have been uploaded whole.
  void ReleasePixels();
  // The regions patched since the pixels were released (or last taken), oldest first.
  std::vector<Region> TakeRegions() { return std::move(regions_); }
  // Takes the pixels back from the GPU copy, which is `width` × `height` as last uploaded; the
  // regions not taken yet are written over them, and the texture keeps its own size.
  void RestorePixels(int width, int height, std::vector<uint8_t> rgba);
  // Copies the overlap of two RGBA pictures (src sw × sh into dst dw × dh), both anchored at the
  // top-left corner.
  static void CopyOverlap(const std::vector<uint8_t>& src, int sw, int sh,
                          std::vector<uint8_t>& dst, int dw, int dh);

 private:
  Texture() = default;
  static bool Valid(const std::string& name, int width, int height, size_t bytes);
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
  uint32_t version_ = 0;
  bool released_ = false;
  std::vector<Region> regions_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace ts
