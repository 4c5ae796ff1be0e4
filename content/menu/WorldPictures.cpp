#include "content/menu/WorldPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/maze/WorldsTable.h"
#include "maze/WorldMazeConfig.h"
#include "platform/render/Texture.h"
#include "platform/ui/SpriteAtlas.h"

namespace ts {

namespace {

struct Rgb {
  float r, g, b;
};

// The texture's colour at (u, v) in repeats of the texture, nearest texel; grey without one.
Rgb Sample(const MaterialPtr& m, float u, float v) {
  const Texture* t = m && m->texture ? m->texture.get() : nullptr;
  if (!t || t->Width() <= 0 || t->Height() <= 0) return {0.35f, 0.35f, 0.38f};
  const Color tint = m->color;
  int x = static_cast<int>(std::floor(u * static_cast<float>(t->Width()))) % t->Width();
  int y = static_cast<int>(std::floor(v * static_cast<float>(t->Height()))) % t->Height();
  if (x < 0) x += t->Width();
  if (y < 0) y += t->Height();
  const uint8_t* p = &t->Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(t->Width()) +
                                   static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f * tint.r, p[1] / 255.0f * tint.g, p[2] / 255.0f * tint.b};
}

// Inside a tomb seen from the front: a slab with a rounded top.
bool InTomb(float x, float y) {
  const float cx = 0.5f, w = 0.11f, top = 0.42f, bottom = 0.8f;
  if (x < cx - w || x > cx + w || y > bottom) return false;
  if (y >= top + w) return true;
  const float dx = x - cx, dy = (y - (top + w)) * 1.6f;
  return y >= top && dx * dx + dy * dy <= w * w;
}

}  // namespace

std::string WorldPictures::Name(int world) {
  return "World" + std::to_string(world);
}

Image WorldPictures::Paint(const WorldMazeConfig& world) {
  std::vector<uint8_t> px(static_cast<size_t>(WIDTH) * HEIGHT * 4);
  const float horizon = 0.5f;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      const float fx = (static_cast<float>(x) + 0.5f) / WIDTH;
      const float fy = (static_cast<float>(y) + 0.5f) / HEIGHT;  // 0 at the top
      Rgb c;
      float light;
      if (fy < horizon) {
        // The wall, two texture repeats across, lit from the moon above.
        c = Sample(world.wallMaterial, fx * 2.0f, fy / horizon * 0.62f);
        light = 0.55f + 0.35f * (fy / horizon);
      } else {
        // The ground in perspective: texels grow toward the viewer.
        const float d = (fy - horizon) / (1 - horizon);  // 0 at the horizon, 1 at the bottom
        const float depth = 1.0f / (0.25f + d);
        c = Sample(world.floorMaterial, (fx - 0.5f) * depth * 1.5f, depth * 0.8f);
        light = 0.45f + 0.5f * d;
      }
      if (InTomb(fx, fy)) {
        c = {0.09f, 0.09f, 0.11f};
        light = 1;
      }
      // The night closes in at the edges.
      const float ex = (fx - 0.5f) * 2, ey = (fy - 0.55f) * 2;
      const float vignette = std::clamp(1.15f - 0.55f * (ex * ex + ey * ey), 0.2f, 1.0f);
      const float k = light * vignette;
      uint8_t* p = &px[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(c.r * k, 0.0f, 1.0f) * 255);
      p[1] = static_cast<uint8_t>(std::clamp(c.g * k, 0.0f, 1.0f) * 255);
      p[2] = static_cast<uint8_t>(std::clamp(c.b * k * 1.08f, 0.0f, 1.0f) * 255);
      p[3] = 255;
    }
  }
  return Image(WIDTH, HEIGHT, std::move(px));
}

int WorldPictures::RegisterAll() {
  auto table = WorldsTable::Default();
  if (!table) return 0;
  SpriteAtlas& atlas = SpriteAtlas::Get();
  const auto& worlds = table->worldMazesConfig;
  for (size_t i = 0; i < worlds.size(); ++i) {
    const std::string name = Name(static_cast<int>(i) + 1);
    if (atlas.Find(name)) continue;
    Image picture = Paint(worlds[i]);
    atlas.Add(name, picture.Width(), picture.Height(), picture.Pixels());
  }
  return static_cast<int>(worlds.size());
}

}  // namespace ts
