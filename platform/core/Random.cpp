/*
 * Steps a 64-bit linear congruential state and scrambles the old state into 32 bits per draw; the
 * integers, floats and points are all built on NextU32.
 */
#include "platform/core/Random.h"

namespace ts {

uint64_t Random::state_ = 0x853c49e6748fea9bULL;
uint64_t Random::inc_ = 0xda3e39cb94b95bdbULL;
uint64_t Random::seed_ = 0;

void Random::InitState(uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  // The increment must be odd for the state to run through its full period of 2^64.
  inc_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Unbiased bounded draw by rejection.
  uint32_t threshold = (-span) % span;
  for (;;) {
    // With span 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are rejected, leaving a count
    // divisible by 10.
    uint32_t r = NextU32();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(a) + (r % span));
  }
}

float Random::Value() {
  // 24 bits mapped onto [0, 1] with both ends reachable.
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float a, float b) {
  float t = Value();
  // Returns b itself, since a + (b - a) can round to a neighbouring value.
  if (t >= 1.0f) return b;
  return a + (b - a) * t;
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

}  // namespace ts
