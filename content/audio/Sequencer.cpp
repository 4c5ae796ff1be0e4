#include "content/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/audio/Noise.h"
#include "content/audio/Reverb.h"

namespace ts {

namespace {

void PanGains(float pan, float& l, float& r) {
  float p = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;  // 0 … π/2
  l = std::cos(p);
  r = std::sin(p);
}

}  // namespace

Sequencer::Sequencer(float bpm, int beatsPerBar, int bars)
    : beat_(60.0 / std::max(bpm, 1.0f)),
      beats_(std::max(beatsPerBar, 1) * std::max(bars, 1)),
      frames_(std::max<size_t>(1, Dsp::Frames(beat_ * beats_))),
      left_(frames_, 0.0f),
      right_(frames_, 0.0f),
      send_(frames_, 0.0f) {}

void Sequencer::Add(const Samples& sound, double beat, float gain, float pan, float send) {
  double loopBeats = static_cast<double>(beats_);
  double b = std::fmod(beat, loopBeats);
  if (b < 0) b += loopBeats;
  size_t pos = std::min(frames_ - 1, Dsp::Frames(b * beat_));
  float gl, gr;
  PanGains(pan, gl, gr);
  gl *= gain;
  gr *= gain;
  send *= gain;
  // In straight runs up to the loop end, then on from its start: plain loops the compiler can
  // vectorise.
  const float* src = sound.data();
  size_t left = sound.size();
  while (left > 0) {
    const size_t run = std::min(left, frames_ - pos);
    float* l = left_.data() + pos;
    float* r = right_.data() + pos;
    float* x = send_.data() + pos;
    for (size_t i = 0; i < run; ++i) {
      l[i] += src[i] * gl;
      r[i] += src[i] * gr;
      x[i] += src[i] * send;
    }
    src += run;
    left -= run;
    pos = 0;
  }
}

void Sequencer::AddBed(const Samples& bed, double fade, float gain, float pan, float send) {
  const size_t f = std::min(Dsp::Frames(fade), bed.size() > frames_ ? bed.size() - frames_ : 0);
  float gl, gr;
  PanGains(pan, gl, gr);
  for (size_t i = 0; i < frames_ && i < bed.size(); ++i) {
    float v = bed[i];
    if (i < f) {
      float w = static_cast<float>(i) / static_cast<float>(f);
      v = v * w + bed[frames_ + i] * (1.0f - w);
    }
    v *= gain;
    left_[i] += v * gl;
    right_[i] += v * gr;
    send_[i] += v * send;
  }
}

AudioClip Sequencer::Finish(const std::string& name, float peak, float roomSize, float damping,
                            float wet) const {
  Reverb reverb(roomSize, damping);
  // Warm the room up on the last few seconds so its tail at the loop start is the tail of the
  // loop's own ending.
  const size_t warm = std::min(frames_, Dsp::Frames(reverb.TailSeconds()));
  Samples wetL(frames_), wetR(frames_);
  reverb.Process(send_.data() + frames_ - warm, wetL.data(), wetR.data(), warm);
  reverb.Process(send_.data(), wetL.data(), wetR.data(), frames_);
  float m = 0.0f;
  for (size_t i = 0; i < frames_; ++i) {
    wetL[i] = left_[i] + wet * wetL[i];
    wetR[i] = right_[i] + wet * wetR[i];
    m = std::max(m, std::max(std::fabs(wetL[i]), std::fabs(wetR[i])));
  }
  // Music is long, so it is kept as 16-bit samples (half the memory of floats), with a little
  // high-passed triangular dither so quiet reverb tails fade smoothly instead of in steps.
  const float g = m > 0.0f ? std::min(peak, 1.0f) / m * 32767.0f : 0.0f;
  Noise dither(0x5eed);
  float previous = dither.Next();
  std::vector<int16_t> out(frames_ * 2);
  auto quantise = [&](float x) {
    const float d = dither.Next();
    const float v = std::clamp(x * g + 0.5f * (d - previous), -32767.0f, 32767.0f);
    previous = d;
    return static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
  };
  for (size_t i = 0; i < frames_; ++i) {
    out[2 * i] = quantise(wetL[i]);
    out[2 * i + 1] = quantise(wetR[i]);
  }
  return AudioClip::FromInt16(name, 2, std::move(out));
}

}  // namespace ts
