/*
 * Turns each frame's peak into a gain, smooths it and applies it to a delayed copy of the signal,
 * so the gain can fall before the loud frame comes out. Process carries the rings, envelope and
 * frame counter from one call to the next, so a stream may be cut into buffers of any size.
 */
#include "platform/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace ts {

MasterLimiter::MasterLimiter(int channels) : MasterLimiter(channels, Settings{}) {}

MasterLimiter::MasterLimiter(int channels, Settings settings)
    : settings_(settings), channels_(std::max(channels, 1)) {
  // Written as a negated comparison so that a not-a-number ceiling also becomes 1.
  if (!(settings_.ceiling > 0.0f) || settings_.ceiling > 1.0f) settings_.ceiling = 1.0f;
  settings_.sampleRate = std::max(settings_.sampleRate, 1);
  settings_.lookaheadFrames = std::max(settings_.lookaheadFrames, 1);
  const double releaseFrames = std::isfinite(settings_.releaseSeconds)
                                   ? settings_.releaseSeconds * settings_.sampleRate
                                   : 1.0;
  settings_.releaseSeconds = std::max(releaseFrames, 1.0) / settings_.sampleRate;
  lookahead_ = settings_.lookaheadFrames;
  // Share of the gap to 1 regained per frame: 0.15 s at 44100 Hz is 6615 frames, a step of about
  // 0.00015.
  releaseStep_ = static_cast<float>(1.0 - std::exp(-1.0 / std::max(releaseFrames, 1.0)));
  delay_.resize(static_cast<size_t>(lookahead_) * channels_);
  average_.resize(static_cast<size_t>(lookahead_));
  minima_.resize(static_cast<size_t>(lookahead_));
  Reset();
}

void MasterLimiter::Reset() {
  std::fill(delay_.begin(), delay_.end(), 0.0f);
  std::fill(average_.begin(), average_.end(), 1.0f);
  // Must equal the sum of average_, which was just filled with ones, because Process only adjusts
  // it by differences.
  averageSum_ = lookahead_;
  pos_ = 0;
  minFront_ = 0;
  minCount_ = 0;
  frame_ = 0;
  envelope_ = 1.0f;
  gain_ = 1.0f;
  lowest_ = 1.0f;
}

float MasterLimiter::TakeLowestGain() {
  const float lowest = lowest_;
  // Restarts from the current gain, not 1, so a reduction still in force shows in the next report.
  lowest_ = gain_;
  return lowest;
}

void MasterLimiter::Process(float* samples, size_t frames) {
  const size_t n = static_cast<size_t>(channels_);
  const size_t span = static_cast<size_t>(lookahead_);
  const float ceiling = settings_.ceiling;
  for (size_t f = 0; f < frames; ++f, ++frame_) {
    float* x = samples + f * n;
    float peak = 0.0f;
    for (size_t c = 0; c < n; ++c) {
      // Cleared in the buffer itself, so the bad value never enters the delay ring.
      if (!std::isfinite(x[c])) x[c] = 0.0f;
      peak = std::max(peak, std::abs(x[c]));
    }
    // With a ceiling of 0.89, a peak of 1.78 needs a gain of 0.5.
    const float needed = peak > ceiling ? ceiling / peak : 1.0f;

    // Sliding minimum of the needed gains over the look-ahead span.
    while (minCount_ > 0 && minima_[(minFront_ + minCount_ - 1) % span].gain >= needed) --minCount_;
    minima_[(minFront_ + minCount_) % span] = {frame_, needed};
    ++minCount_;
    while (minima_[minFront_].frame + span <= frame_) {
      minFront_ = (minFront_ + 1) % span;
      --minCount_;
    }
    const float held = minima_[minFront_].gain;

    // Down at once to what the coming peaks need, back up slowly.
    envelope_ = std::min(held, envelope_ + (1.0f - envelope_) * releaseStep_);

    averageSum_ += envelope_ - average_[pos_];
    average_[pos_] = envelope_;
    const float gain = std::clamp(static_cast<float>(averageSum_ / lookahead_), 0.0f, 1.0f);

    // The input is saved before the loop below overwrites x with output.
    float* slot = delay_.data() + pos_ * n;
    std::copy(x, x + n, slot);
    pos_ = (pos_ + 1) % span;
    const float* oldest = delay_.data() + pos_ * n;  // written lookahead - 1 frames ago
    // The clamp catches a product that rounding leaves just above the ceiling.
    for (size_t c = 0; c < n; ++c) x[c] = std::clamp(oldest[c] * gain, -ceiling, ceiling);
    gain_ = gain;
    lowest_ = std::min(lowest_, gain);
    // The running sum is rebuilt once per lap so rounding never accumulates.
    if (pos_ == 0) {
      averageSum_ = 0.0;
      for (float v : average_) averageSum_ += v;
    }
  }
}

}  // namespace ts
