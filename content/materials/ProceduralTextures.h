#pragma once
// Generated RGBA8 pictures for the maze materials: stone blocks, rough ground, moss, bone and
// soft-edged blotches for decals. Every picture follows from its settings and seed alone (no
// shared random source is drawn), so materials look the same in every run and never change the
// game's random sequence.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace ts {

class ProceduralTextures {
 public:
  // Square picture, `size` pixels a side, tiling without seams.
  using Pixels = std::vector<uint8_t>;

  // Blocks of `base` colour in courses of `rows` x `columns`, offset every other course, with
  // dark mortar lines and per-block shade and grain. `stain` (alpha = amount) is mixed into the
  // lower blocks in noisy patches (moss, soot).
  static Pixels Blocks(int size, int rows, int columns, Color base, Color mortar, Color stain,
                       uint32_t seed);
  // Ground: two colours mixed by layered noise, with scattered pebbles of `pebble` colour.
  static Pixels Ground(int size, Color a, Color b, Color pebble, uint32_t seed);
  // Plain surface with fine grain and soft cracks (pillars, tombs, bone).
  static Pixels Grain(int size, Color base, Color crack, uint32_t seed);
  // A soft round patch of `color` on transparent ground, its edge broken up by noise; `spots`
  // thins it into clumps (moss) when above 0.
  static Pixels Blotch(int size, Color color, float spots, uint32_t seed);

  // Tiling value noise in [0, 1] at (x, y) for a lattice of `period` cells.
  static float Noise(float x, float y, int period, uint32_t seed);
  // Sum of `octaves` noise layers of doubling frequency, in [0, 1].
  static float Fractal(float x, float y, int period, int octaves, uint32_t seed);
};

}  // namespace ts
