#pragma once
// A small deterministic white-noise source (xorshift32) for sound synthesis. Each sound seeds its
// own, so synthesis never draws from the game's shared random source and always gives the same
// samples.
#include <cstdint>

namespace ts {

class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1).
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(static_cast<int32_t>(state_)) * (1.0f / 2147483648.0f);
  }
  // Uniform in [0, 1).
  float Unit() { return Next() * 0.5f + 0.5f; }

 private:
  uint32_t state_;
};

}  // namespace ts
