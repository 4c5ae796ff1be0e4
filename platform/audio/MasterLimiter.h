#pragma once
// The last stage of the mix: a look-ahead peak limiter on the summed float signal, so that however
// many sounds overlap, what reaches the device never exceeds the ceiling (no clipped samples),
// while a signal that stays below the ceiling passes untouched, only delayed.
//
// How: for every frame the gain that would bring its peak to the ceiling is worked out; the gain
// applied is the smallest of those over the next `lookaheadFrames` frames (a sliding minimum on
// a delayed signal), smoothed by a moving average over the same span, so it glides down before a
// loud peak arrives (the attack, as long as the look-ahead) and recovers exponentially afterwards
// (the release). The average of values that are each at most the gain a peak needs is itself at
// most that gain, which is why the ceiling holds exactly and not just on average.
//
// Not thread-safe: one instance belongs to the thread that mixes.
#include <cstddef>
#include <vector>

namespace ts {

class MasterLimiter {
 public:
  struct Settings {
    float ceiling = 0.89f;         // highest output level (about -1 dB below full scale)
    int lookaheadFrames = 128;     // attack and delay, about 2.9 ms at 44.1 kHz
    double releaseSeconds = 0.15;  // time constant of the gain recovering towards 1
    int sampleRate = 44100;
  };

  // `channels` interleaved channels (at least 1); settings out of range are brought into range
  // (ceiling in (0, 1], look-ahead at least 1 frame, release at least one frame long).
  explicit MasterLimiter(int channels);
  MasterLimiter(int channels, Settings settings);

  // Limits `frames` interleaved frames in place. The output lags the input by LatencyFrames();
  // the first frames after a reset are silence. Samples that are not finite count as 0.
  void Process(float* samples, size_t frames);

  // The gain applied to the last frame processed (1 when the signal is below the ceiling).
  float Gain() const { return gain_; }
  // The smallest gain applied since the last call (for reports of how hard the limiter worked).
  float TakeLowestGain();
  int LatencyFrames() const { return lookahead_ - 1; }
  int Channels() const { return channels_; }
  const Settings& GetSettings() const { return settings_; }
  // Forgets the signal held back and the gain: the next frame starts from silence at gain 1.
  void Reset();

 private:
  Settings settings_;
  int channels_;
  int lookahead_;
  float releaseStep_;
  std::vector<float> delay_;    // the last `lookahead_` input frames, a ring
  std::vector<float> average_;  // the last `lookahead_` envelope values, a ring
  double averageSum_ = 0.0;
  size_t pos_ = 0;
  // Sliding minimum of the needed gains over the last `lookahead_` frames: a ring of candidates
  // (frame number, gain) with increasing gains, the oldest at the front.
  struct Candidate {
    size_t frame;
    float gain;
  };
  std::vector<Candidate> minima_;
  size_t minFront_ = 0;
  size_t minCount_ = 0;
  size_t frame_ = 0;
  float envelope_ = 1.0f;
  float gain_ = 1.0f;
  float lowest_ = 1.0f;
};

}  // namespace ts
