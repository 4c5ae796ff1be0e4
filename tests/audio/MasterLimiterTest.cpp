#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/audio/MasterLimiter.h"

namespace ts {
namespace {

constexpr int kRate = 44100;

// Stereo interleaved buffer of `seconds`.
std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate) * 2, 0.0f);
}

// Adds a decaying tone (a shot-like hit) of `peak` starting at `at` seconds.
void AddHit(std::vector<float>& buf, double at, float peak, double hz, double seconds = 0.25) {
  const size_t begin = static_cast<size_t>(at * kRate);
  const size_t frames = static_cast<size_t>(seconds * kRate);
  for (size_t f = 0; f < frames && (begin + f) * 2 + 1 < buf.size(); ++f) {
    const double t = static_cast<double>(f) / kRate;
    const float v = static_cast<float>(peak * std::exp(-t * 12.0) *
                                       std::sin(2.0 * std::numbers::pi * hz * t + 0.3));
    buf[(begin + f) * 2] += v;
    buf[(begin + f) * 2 + 1] += v * 0.9f;
  }
}

void AddMusic(std::vector<float>& buf, float level) {
  for (size_t f = 0; f * 2 < buf.size(); ++f) {
    const double t = static_cast<double>(f) / kRate;
    const float v = static_cast<float>(level * std::sin(2.0 * std::numbers::pi * 110.0 * t));
    buf[f * 2] += v;
    buf[f * 2 + 1] += v;
  }
}

float PeakOf(const std::vector<float>& buf, size_t begin = 0, size_t end = SIZE_MAX) {
  float p = 0.0f;
  for (size_t i = begin; i < std::min(end, buf.size()); ++i) p = std::max(p, std::abs(buf[i]));
  return p;
}

// Feeds the buffer through in device-sized blocks, as the audio thread does.
void Limit(MasterLimiter& limiter, std::vector<float>& buf, size_t block = 1024) {
  for (size_t f = 0; f * 2 < buf.size(); f += block)
    limiter.Process(buf.data() + f * 2, std::min(block, buf.size() / 2 - f));
}

// Thirty loud hits landing within half a second over the music: the plain sum goes far past
// full scale; limited, not one sample reaches the ceiling, and the fight stays loud.
TEST(MasterLimiter, ADenseOverlapNeverPassesTheCeiling) {
  std::vector<float> mix = Silence(1.5);
  AddMusic(mix, 0.4f);
  for (int i = 0; i < 30; ++i)
    AddHit(mix, 0.2 + 0.017 * i, 0.6f + 0.01f * (i % 7), 90.0 + 37.0 * i);
  ASSERT_GT(PeakOf(mix), 2.0f);

  MasterLimiter limiter(2);
  const float ceiling = limiter.GetSettings().ceiling;
  Limit(limiter, mix);
  EXPECT_LE(PeakOf(mix), ceiling);
  EXPECT_GT(PeakOf(mix), 0.95f * ceiling);
  EXPECT_LT(limiter.TakeLowestGain(), 0.5f);
}

// Below the ceiling the limiter is a plain delay: a lone hit over the music comes out sample for
// sample, and so does music heard after a loud moment has passed and the gain has recovered.
TEST(MasterLimiter, ASoundBelowTheCeilingPassesAtItsLevel) {
  std::vector<float> in = Silence(2.5);
  AddMusic(in, 0.2f);
  AddHit(in, 0.3, 0.6f, 220.0);
  AddHit(in, 1.0, 0.9f, 300.0, 0.05);  // a loud blip the limiter must catch
  AddHit(in, 1.0, 0.9f, 300.0, 0.05);
  std::vector<float> out = in;
  MasterLimiter limiter(2);
  Limit(limiter, out);
  const size_t lag = static_cast<size_t>(limiter.LatencyFrames()) * 2;

  auto maxDiff = [&](double from, double to) {
    float d = 0.0f;
    for (size_t i = static_cast<size_t>(from * kRate) * 2; i < static_cast<size_t>(to * kRate) * 2;
         ++i)
      d = std::max(d, std::abs(out[i + lag] - in[i]));
    return d;
  };
  EXPECT_LT(maxDiff(0.0, 0.95), 1e-6f);  // music and the lone hit, untouched
  EXPECT_LE(PeakOf(out), limiter.GetSettings().ceiling);
  EXPECT_GT(maxDiff(1.0, 1.05), 0.1f);  // the blip was turned down
  // The gain recovers slowly (no pumping on every wave), but within about a second.
  EXPECT_GT(maxDiff(1.1, 1.2), 1e-3f);
  EXPECT_LT(maxDiff(2.2, 2.45), 0.01f);
}

// The gain depends only on the signal, not on how the audio thread cuts it into blocks.
TEST(MasterLimiter, BlockSizeDoesNotChangeTheOutput) {
  std::vector<float> a = Silence(0.5);
  for (int i = 0; i < 10; ++i) AddHit(a, 0.05 * i, 0.8f, 150.0 + 50 * i);
  std::vector<float> b = a;
  MasterLimiter la(2), lb(2);
  Limit(la, a, 1024);
  Limit(lb, b, 37);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_FLOAT_EQ(a[i], b[i]) << "sample " << i;
}

}  // namespace
}  // namespace ts
