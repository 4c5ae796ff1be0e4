#pragma once
// The one shared, seedable random source of the game (PCG32). Same seed, same draws, on every
// platform: no standard-library distributions are used. Process-wide and main thread only: every
// draw advances the one sequence, so an extra draw anywhere changes every later one (runs repeat
// only when the same draws happen in the same order). Cost: a draw is a few integer operations;
// InsideUnitCircle/Sphere retry until the point falls inside (1.3 and 1.9 tries on average).
#include <cstdint>

#include "platform/core/Math.h"

namespace ts {

class Random {
 public:
  // Re-seeds the shared generator; every later draw follows from the seed alone.
  static void InitState(uint64_t seed);
  // Uniform integer in [a, b) (b excluded). Returns a when b <= a.
  static int Range(int a, int b);
  // Uniform float in [a, b], both ends reachable.
  static float Range(float a, float b);
  static float Value();  // [0, 1], both ends reachable
  static Vec2 InsideUnitCircle();
  static Vec3 InsideUnitSphere();
  static uint32_t NextU32();
  static uint64_t Seed() { return seed_; }

 private:
  static uint64_t state_;
  static uint64_t inc_;
  static uint64_t seed_;
};

}  // namespace ts
