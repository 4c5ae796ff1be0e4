#include "platform/render/Image.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace ts {

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(std::move(rgba)) {
  if (pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4) {
    Log::Error("Image: " + std::to_string(pixels_.size()) + " bytes do not make a " +
               std::to_string(width) + " x " + std::to_string(height) + " RGBA picture");
    width_ = height_ = 0;
    pixels_.clear();
  }
}

Color Image::GetPixel(int x, int y) const {
  if (Empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p =
      &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::SavePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Screenshot: nothing to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Log::Error("Image: cannot read " + path);
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f),
                                   std::istreambuf_iterator<char>()};
  return FromPng(bytes, path);
}

namespace {

// The PNG without its empty image-data chunks, or nothing when a chunk before the end chunk
// claims more bytes than the file holds. Empty chunks hold nothing, and stb_image copies an
// empty first one from a null buffer (undefined behaviour); it also reserves memory for a
// chunk's claimed length before reading it, so a few bytes could ask for gigabytes.
std::vector<uint8_t> CheckedChunks(const std::vector<uint8_t>& png) {
  constexpr size_t kSignature = 8, kFrame = 12;  // length, type, CRC
  if (png.size() < kSignature) return png;
  std::vector<uint8_t> out(png.begin(), png.begin() + kSignature);
  size_t at = kSignature;
  while (at < png.size()) {
    if (png.size() - at < kFrame) return {};
    const size_t length = (size_t{png[at]} << 24) | (size_t{png[at + 1]} << 16) |
                          (size_t{png[at + 2]} << 8) | size_t{png[at + 3]};
    if (length > png.size() - at - kFrame) return {};
    const auto type = png.begin() + static_cast<std::ptrdiff_t>(at + 4);
    auto is = [&](const char* name) {
      return std::equal(type, type + 4, reinterpret_cast<const uint8_t*>(name));
    };
    const auto next = png.begin() + static_cast<std::ptrdiff_t>(at + kFrame + length);
    if (!(length == 0 && is("IDAT"))) out.insert(out.end(), png.begin() + at, next);
    at += kFrame + length;
    if (is("IEND")) break;
  }
  out.insert(out.end(), png.begin() + static_cast<std::ptrdiff_t>(at), png.end());
  return out;
}

}  // namespace

std::optional<Image> Image::FromPng(const std::vector<uint8_t>& original, const std::string& name) {
  const std::vector<uint8_t> bytes = CheckedChunks(original);
  // The header's size is checked before any pixel is decoded, so a small file cannot ask for
  // gigabytes.
  int w = 0, h = 0, n = 0;
  const int size = static_cast<int>(std::min<size_t>(bytes.size(), INT_MAX));
  if (bytes.empty() || !stbi_info_from_memory(bytes.data(), size, &w, &h, &n) || w <= 0 ||
      h <= 0 || w > kMaxSide || h > kMaxSide || static_cast<long>(w) * h > kMaxPixels) {
    Log::Error("Image: cannot read " + name + " as a PNG of at most " + std::to_string(kMaxSide) +
               " pixels a side and " + std::to_string(kMaxPixels) + " in all");
    return std::nullopt;
  }
  unsigned char* data = stbi_load_from_memory(bytes.data(), size, &w, &h, &n, 4);
  if (!data) {
    Log::Error("Image: cannot read " + name + " as PNG");
    return std::nullopt;
  }
  std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return Image(w, h, std::move(px));
}

}  // namespace ts
