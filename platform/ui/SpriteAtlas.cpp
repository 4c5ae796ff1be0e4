#include "platform/ui/SpriteAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace ts {

namespace {
constexpr int kPadding = 2;  // free pixels around each picture, so filtering never bleeds
}

SpriteAtlas& SpriteAtlas::Get() {
  static SpriteAtlas atlas;
  return atlas;
}

SpriteAtlas::SpriteAtlas()
    : texture_(Texture::Create("ui/atlas", kSize, kStep,
                               std::vector<uint8_t>(static_cast<size_t>(kSize) * kStep * 4, 0))) {
  texture_->repeat = false;
  texture_->mipmaps = false;
  texture_->linear = true;
  // The GPU copy is the only one once it is made; glyphs and pictures added later go up as
  // regions.
  texture_->releaseAfterUpload = true;
  std::vector<uint8_t> white(8 * 8 * 4, 255);
  white_ = const_cast<Sprite*>(Add("ui/white", 8, 8, white));
  // Sample the middle of the block only.
  white_->uvMin = Uv(white_->uvMin.x * kSize + 3, white_->uvMin.y * kSize + 3);
  white_->uvMax = Uv(white_->uvMin.x * kSize + 2, white_->uvMin.y * kSize + 2);
}

bool SpriteAtlas::Allocate(int width, int height, int& x, int& y) {
  int w = width + kPadding, h = height + kPadding;
  if (w > kSize || h > kSize) return false;
  for (Shelf& s : shelves_) {
    if (h <= s.height && s.x + w <= kSize && h * 4 >= s.height * 3 - 8) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  }
  // No shelf of about its height has room: the free end of the lowest taller shelf wide enough
  // is cut in two, a shelf of this height on top and the rest below it, so glyphs and small
  // pictures fill what tall pictures leave at the ends of their rows.
  int best = -1;
  for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
    const Shelf& s = shelves_[static_cast<size_t>(i)];
    if (h < s.height && s.x + w <= kSize && (best < 0 || s.height < shelves_[best].height))
      best = i;
  }
  if (best >= 0) {
    Shelf& s = shelves_[static_cast<size_t>(best)];
    x = s.x;
    y = s.y;
    const Shelf top{s.y, h, s.x + w}, rest{s.y + h, s.height - h, s.x};
    s.x = kSize;  // its free end now belongs to the two new shelves
    shelves_.push_back(top);
    shelves_.push_back(rest);
    return true;
  }
  if (nextShelfY_ + h > kSize) return false;
  if (nextShelfY_ + h > height_) Grow(nextShelfY_ + h);
  shelves_.push_back(Shelf{nextShelfY_, h, w});
  x = 0;
  y = nextShelfY_;
  nextShelfY_ += h;
  return true;
}

void SpriteAtlas::Grow(int rows) {
  const int grown = std::min(kSize, (rows + kStep - 1) / kStep * kStep);
  if (grown <= height_) return;
  texture_->Resize(kSize, grown);
  height_ = grown;
}

void SpriteAtlas::Write(int x, int y, int width, int height, const uint8_t* src, bool alphaOnly) {
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > kSize || y + height > height_)
    return;  // outside what Allocate handed out
  if (!alphaOnly) {
    texture_->Patch(x, y, width, height, src);
    return;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i)
    rgba[i * 4 + 3] = src[i];
  texture_->Patch(x, y, width, height, rgba.data());
}

const Sprite* SpriteAtlas::Add(const std::string& name, int width, int height,
                               const std::vector<uint8_t>& rgba, Vec4 border) {
  if (width <= 0 || height <= 0 || width > kSize || height > kSize ||
      rgba.size() != static_cast<size_t>(width) * height * 4) {
    Log::Error("UI atlas: picture \"" + name + "\" has a bad size (" + std::to_string(width) +
               " x " + std::to_string(height) + ", " + std::to_string(rgba.size()) + " bytes)");
    return nullptr;
  }
  auto it = sprites_.find(name);
  Sprite* s = it != sprites_.end() ? it->second.get() : nullptr;
  int x, y;
  if (s && s->width == width && s->height == height) {
    x = static_cast<int>(s->uvMin.x * kSize + 0.5f);
    y = static_cast<int>(s->uvMin.y * kSize + 0.5f);
  } else if (!Allocate(width, height, x, y)) {
    if (!reportedFull_)
      Log::Error("UI atlas: no room left for picture \"" + name + "\" (" + std::to_string(width) +
                 " x " + std::to_string(height) + ")");
    reportedFull_ = true;
    return nullptr;
  }
  if (!s) {
    auto made = std::make_unique<Sprite>();
    s = made.get();
    sprites_.emplace(name, std::move(made));
  }
  s->name = name;
  s->width = width;
  s->height = height;
  s->uvMin = Uv(x, y);
  s->uvMax = Uv(x + width, y + height);
  s->border = border;
  Write(x, y, width, height, rgba.data(), false);
  return s;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(std::string(name));
  return it == sprites_.end() ? nullptr : it->second.get();
}

}  // namespace ts
