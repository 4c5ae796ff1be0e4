#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ts {

namespace {
constexpr int kMaxSize = 8192;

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
  ++version_;
  return true;
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace ts
