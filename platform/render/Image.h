#pragma once
// An RGBA8 picture in memory, rows from the top, with PNG reading and writing (screenshots and
// the tests that look at them).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class Image {
 public:
  Image() = default;
  Image(int width, int height, std::vector<uint8_t> rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  bool Empty() const { return pixels_.empty(); }
  // (0, 0) is the top-left pixel; coordinates are clamped to the picture.
  Color GetPixel(int x, int y) const;

  // False with one error line naming the file when it cannot be written.
  bool SavePng(const std::string& path) const;
  // nullopt with one error line naming the file when it is missing or not a picture.
  static std::optional<Image> LoadPng(const std::string& path);
  // The same from a file's bytes; `name` names it in the message. Pictures wider or taller than
  // kMaxSide, or of more than kMaxPixels, are refused before they are decoded: a few kilobytes
  // of PNG can describe a picture of gigabytes.
  static constexpr int kMaxSide = 8192;
  static constexpr long kMaxPixels = 4096L * 4096L;
  static std::optional<Image> FromPng(const std::vector<uint8_t>& bytes, const std::string& name);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace ts
