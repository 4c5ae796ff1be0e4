/*
 * Paints RGBA pictures pixel by pixel from an integer hash of lattice points. The hash is smoothed
 * into value noise, octaves of that noise are summed, and each picture mixes and shades its
 * colours by the sums. Noise wraps at its period, so a pattern tiles only if its coordinates span
 * exactly that many cells across the picture: a scale of 8 times 3 goes with a period of 24.
 * Change a scale and its period together. The functions share no mutable state, so several threads
 * can paint at once.
 */
#include "content/materials/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace ts {

namespace {

// Unsigned arithmetic wraps by definition, so the same input gives the same value everywhere.
// Changing a constant changes every picture.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 24 bits, which a float holds exactly; the result runs from 0 to 1, both included.
float Unit(uint32_t h) {
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// The slope is zero at 0 and 1, so neighbouring lattice cells join without a visible crease.
float Smooth(float t) {
  return t * t * (3 - 2 * t);
}

Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// Shading may push a channel above 1; the clamp makes it saturate at 255, where a bare cast could
// not represent it. 0.5 becomes 127.5 and rounds to 128.
void Put(ProceduralTextures::Pixels& px, int size, int x, int y, Color c) {
  auto byte = [](float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
  px[i] = byte(c.r);
  px[i + 1] = byte(c.g);
  px[i + 2] = byte(c.b);
  px[i + 3] = byte(c.a);
}

}  // namespace

float ProceduralTextures::Noise(float x, float y, int period, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const float tx = Smooth(x - fx), ty = Smooth(y - fy);
  // % keeps the sign in C++, hence the correction: with period 8, -1 becomes 7. 8 becomes 0, so
  // the last cell blends into the first.
  auto wrap = [period](int v) {
    const int m = v % period;
    return static_cast<uint32_t>(m < 0 ? m + period : m);
  };
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float a = Unit(Hash(wrap(ix), wrap(iy), seed));
  const float b = Unit(Hash(wrap(ix + 1), wrap(iy), seed));
  const float c = Unit(Hash(wrap(ix), wrap(iy + 1), seed));
  const float d = Unit(Hash(wrap(ix + 1), wrap(iy + 1), seed));
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// `octaves` must be at least 1, or the final division is 0 / 0. Three octaves weigh 1, 0.5 and
// 0.25, and dividing by 1.75 brings the sum back to [0, 1].
float ProceduralTextures::Fractal(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    // The period doubles along with the frequency, so every octave wraps at the same place: 8, 16,
    // 32.
    const int p = period << o;
    sum +=
        Noise(x * static_cast<float>(1 << o), y * static_cast<float>(1 << o), p, seed + 17u * o) *
        amp;
    weight += amp;
    amp *= 0.5f;
  }
  return sum / weight;
}

ProceduralTextures::Pixels ProceduralTextures::Blocks(int size, int rows, int columns, Color base,
                                                      Color mortar, Color stain, uint32_t seed) {
  Pixels px(static_cast<size_t>(size) * size * 4);
  const float blockH = static_cast<float>(size) / rows;
  const float blockW = static_cast<float>(size) / columns;
  const float line = std::max(1.0f, size / 96.0f);
  for (int y = 0; y < size; ++y) {
    const int course = static_cast<int>(y / blockH);
    const float inY = y - course * blockH;
    const float shift = (course % 2) ? blockW / 2 : 0;
    for (int x = 0; x < size; ++x) {
      // Wrapping the shifted x lets a block cut by the right edge continue at the left one with
      // the same index, and so the same shade.
      float sx = std::fmod(x + shift, static_cast<float>(size));
      const int block = static_cast<int>(sx / blockW);
      const float inX = sx - block * blockW;
      const float u = static_cast<float>(x) / size * 8, v = static_cast<float>(y) / size * 8;
      const float grain = Fractal(u, v, 8, 3, seed);
      const float blockShade = 0.82f + 0.3f * Unit(Hash(static_cast<uint32_t>(block),
                                                        static_cast<uint32_t>(course), seed));
      Color c = Shade(base, blockShade * (0.8f + 0.35f * grain));
      // Chipped edges: the mortar line wobbles with the noise.
      const float edge = std::min({inX, blockW - inX, inY, blockH - inY});
      // At size 128 `line` is about 1.33, so the joint reaches between 0.8 and 2.4 pixels into
      // each block.
      const float wobble = line * (0.6f + 1.2f * Noise(u * 3, v * 3, 24, seed + 5));
      if (edge < wobble) c = Shade(mortar, 0.8f + 0.3f * grain);
      // Stains gather towards the bottom of the picture (the foot of a wall).
      const float low = 1.0f - static_cast<float>(y) / size;
      const float patch = Fractal(u * 0.75f, v * 0.75f, 6, 3, seed + 99);
      // Row 0 counts as the foot: there stains start at a patch value of 0.2 and are full at about
      // 0.53, while near the last row they start only at about 0.55. `stain.a` caps the amount.
      const float amount = stain.a * std::clamp((patch - 0.55f + low * 0.35f) * 3.0f, 0.0f, 1.0f);
      c = Mix(c, Color{stain.r, stain.g, stain.b, 1}, amount);
      c.a = 1;
      Put(px, size, x, y, c);
    }
  }
  return px;
}

ProceduralTextures::Pixels ProceduralTextures::Ground(int size, Color a, Color b, Color pebble,
                                                      uint32_t seed) {
  Pixels px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size * 6, v = static_cast<float>(y) / size * 6;
      const float n = Fractal(u, v, 6, 4, seed);
      // Noise of 0.3 or less gives pure `a`, 0.8 or more pure `b`; 0.5 gives 40 percent of `b`.
      Color c = Mix(a, b, (n - 0.3f) * 2.0f);
      const float grit = Noise(u * 10, v * 10, 60, seed + 3);
      c = Shade(c, 0.85f + 0.3f * grit);
      const float stones = Noise(u * 3, v * 3, 18, seed + 11);
      // Pebbles fade in from 0.78 and reach their full colour at 0.905, which softens their rims.
      if (stones > 0.78f) c = Mix(c, pebble, (stones - 0.78f) * 8.0f);
      c.a = 1;
      Put(px, size, x, y, c);
    }
  return px;
}

ProceduralTextures::Pixels ProceduralTextures::Grain(int size, Color base, Color crack,
                                                     uint32_t seed) {
  Pixels px(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size * 4, v = static_cast<float>(y) / size * 4;
      const float n = Fractal(u, v, 4, 4, seed);
      Color c = Shade(base, 0.85f + 0.3f * n);
      // Cracks follow the zero line of a second noise field.
      const float f = Fractal(u * 1.5f, v * 1.5f, 6, 2, seed + 7);
      const float d = std::abs(f - 0.5f);
      // Fades the crack out from its middle: full colour at d = 0, half at 0.0075, none at 0.015.
      if (d < 0.015f) c = Mix(c, crack, 1 - d / 0.015f);
      c.a = 1;
      Put(px, size, x, y, c);
    }
  return px;
}

ProceduralTextures::Pixels ProceduralTextures::Blotch(int size, Color color, float spots,
                                                      uint32_t seed) {
  Pixels px(static_cast<size_t>(size) * size * 4);
  const float half = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from pixel centres, so the patch is symmetrical: at size 64, dx runs from -0.984
      // to 0.984.
      const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float u = static_cast<float>(x) / size * 5, v = static_cast<float>(y) / size * 5;
      const float n = Fractal(u, v, 5, 4, seed);
      // With n = 0.5 the patch is solid up to r = 0.6 and gone at 1. Higher noise pulls the rim
      // in: n = 0.75 gives 0.4 and 0.8.
      float alpha = std::clamp((1.0f - r - (n - 0.5f) * 0.8f) * 2.5f, 0.0f, 1.0f);
      if (spots > 0) {
        const float clump = Fractal(u * 2, v * 2, 10, 3, seed + 31);
        alpha *= std::clamp((clump - spots) * 5.0f, 0.0f, 1.0f);
      }
      Color c = Shade(color, 0.75f + 0.5f * n);
      c.a = alpha * color.a;
      Put(px, size, x, y, c);
    }
  return px;
}

}  // namespace ts
