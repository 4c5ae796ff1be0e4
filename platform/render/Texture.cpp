/*
 * Keeps an RGBA8 picture in memory and tracks whether its bytes are held here or have been
 * released. Create, SetPixels and Resize pass through the same size check, so while the pixels are
 * held, pixels_ is exactly width_ × height_ × 4 bytes. Once ReleasePixels has run, Patch queues
 * regions instead of writing, until RestorePixels or SetPixels brings the bytes back. Changes
 * raise version_, while releasing does not, since the picture stays the same.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ts {

namespace {
constexpr int kMaxSize = 8192;

// Rounds to nearest instead of truncating: 0.5 gives 127.5, which becomes 128.
uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

bool Texture::Valid(const std::string& name, int width, int height, size_t bytes) {
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    Log::Error("Texture \"" + name + "\": size " + std::to_string(width) + " x " +
               std::to_string(height) + " is outside 1..8192");
    return false;
  }
  // Computed only after the range check, so the product cannot be negative and peaks at 8192 ×
  // 8192 × 4 = 268435456, which fits a 32-bit size_t.
  size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (bytes != expected) {
    Log::Error("Texture \"" + name + "\": " + std::to_string(bytes) + " bytes of pixels, " +
               std::to_string(expected) + " expected for " + std::to_string(width) + " x " +
               std::to_string(height) + " RGBA");
    return false;
  }
  return true;
}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height,
                                         std::vector<uint8_t> rgba) {
  if (!Valid(name, width, height, rgba.size())) return nullptr;
  std::shared_ptr<Texture> t(new Texture());
  t->name_ = std::move(name);
  t->width_ = width;
  t->height_ = height;
  t->pixels_ = std::move(rgba);
  return t;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, Color color, int size) {
  size = std::clamp(size, 1, kMaxSize);
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = ToByte(color.r);
    px[i + 1] = ToByte(color.g);
    px[i + 2] = ToByte(color.b);
    px[i + 3] = ToByte(color.a);
  }
  return Create(std::move(name), size, size, std::move(px));
}

bool Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!Valid(name_, width, height, rgba.size())) return false;
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  released_ = false;
  // The new picture replaces everything, so patches queued for the old one must not be drawn over
  // it.
  regions_.clear();
  ++version_;
  return true;
}

void Texture::CopyOverlap(const std::vector<uint8_t>& src, int sw, int sh,
                          std::vector<uint8_t>& dst, int dw, int dh) {
  // Rows are copied one by one because the strides differ: from 4 pixels wide to 2, each row
  // copies 8 bytes while the source advances 16 and the destination 8.
  const size_t row = static_cast<size_t>(std::min(sw, dw)) * 4;
  for (int y = 0; y < std::min(sh, dh); ++y)
    std::copy_n(&src[static_cast<size_t>(y) * static_cast<size_t>(sw) * 4], row,
                &dst[static_cast<size_t>(y) * static_cast<size_t>(dw) * 4]);
}

bool Texture::Patch(int x, int y, int width, int height, const uint8_t* rgba) {
  // Subtracting keeps x + width from overflowing. In a texture 8 wide, a block 4 wide fits at x =
  // 4 but not at 5; a block wider than the texture makes the right side negative, so it fails for
  // any x.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > width_ - width || y > height_ - height)
    return false;
  const size_t row = static_cast<size_t>(width) * 4;
  ++version_;
  if (released_) {
    regions_.push_back({x, y, width, height, std::vector<uint8_t>(rgba, rgba + row * height)});
    return true;
  }
  for (int r = 0; r < height; ++r)
    std::copy_n(rgba + row * r, row,
                &pixels_[(static_cast<size_t>(y + r) * static_cast<size_t>(width_) + x) * 4]);
  return true;
}

bool Texture::Resize(int width, int height) {
  // Negative sizes count as 0 here so they don't wrap to huge values; the range check in Valid
  // then rejects them.
  const size_t bytes = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4;
  if (!Valid(name_, width, height, bytes)) return false;
  if (!released_) {
    std::vector<uint8_t> pixels(bytes, 0);
    CopyOverlap(pixels_, width_, height_, pixels, width, height);
    pixels_ = std::move(pixels);
  }
  // Released: the GPU copy is resized when the new version is uploaded; queued regions that no
  // longer fit are dropped.
  std::erase_if(regions_,
                [&](const Region& r) { return r.x + r.width > width || r.y + r.height > height; });
  width_ = width;
  height_ = height;
  ++version_;
  return true;
}

void Texture::ReleasePixels() {
  if (!releaseAfterUpload || released_) return;
  released_ = true;
  // Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
}

void Texture::RestorePixels(int width, int height, std::vector<uint8_t> rgba) {
  if (!released_) return;
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  if (width == width_ && height == height_ && rgba.size() == bytes) {
    pixels_ = std::move(rgba);  // no second copy of a large picture
  } else {
    // Reached when the size changed while released, or when the data has the wrong length. The
    // result starts transparent black, and stays so if the length doesn't match the given size.
    std::vector<uint8_t> pixels(bytes, 0);
    if (rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
      CopyOverlap(rgba, width, height, pixels, width_, height_);
    pixels_ = std::move(pixels);
  }
  // Must come before the patches: while released_ is set, Patch would queue them again instead of
  // writing to pixels_.
  released_ = false;
  for (const Region& r : TakeRegions()) Patch(r.x, r.y, r.width, r.height, r.rgba.data());
  ++version_;
}

Color Texture::GetPixel(int x, int y) const {
  if (pixels_.empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace ts
