#pragma once
// A small stereo room: a mono send feeds four damped feedback combs whose sum is diffused by two
// all-pass stages per side (different lengths left and right, for width).
#include <array>
#include <cstddef>
#include <vector>

namespace ts {

class Reverb {
 public:
  // roomSize in [0, 1] sets how long the tail rings; damping in [0, 1] how fast it darkens.
  Reverb(float roomSize, float damping);

  // Runs `n` samples of the mono send `in` through the room into `left` and `right`.
  void Process(const float* in, float* left, float* right, size_t n);
  // Seconds the room takes to ring down by 60 dB.
  float TailSeconds() const;

 private:
  static constexpr size_t kCombs = 4, kAllPasses = 2;
  // All delay lines live in one buffer; each line is a [start, start + length) range of it.
  struct Line {
    size_t start, length, pos;
  };
  std::vector<float> memory_;
  std::array<Line, kCombs> combs_;
  std::array<float, kCombs> stores_{};
  std::array<Line, kAllPasses> left_, right_;
  float feedback_, damping_;
};

}  // namespace ts
