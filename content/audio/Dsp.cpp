/*
 * Builds and shapes mono sound buffers of floats at the rate kRate. The Add functions and Mix
 * lengthen a buffer as needed and add to what it holds, so layers can overlap; the effects then
 * rework the whole buffer in place. ToClip comes last, turning the result into a 16-bit clip.
 */
#include "content/audio/Dsp.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Noise.h"
#include "content/audio/Svf.h"

namespace ts {

namespace {

// Envelope of a tone or burst: linear attack, exponential decay, linear release at the end.
class Envelope {
 public:
  // Attack and release last at least one frame, so Next never divides by zero. The decay is the
  // time in seconds to fall to 1/e, about 37%; zero or less holds the level.
  Envelope(size_t frames, float attack, float decay, float release)
      : frames_(frames),
        attack_(std::max<size_t>(1, Dsp::Frames(attack))),
        release_(std::max<size_t>(1, Dsp::Frames(release))),
        decayMul_(decay > 0.0f ? std::exp(-1.0f / (decay * Dsp::kRate)) : 1.0f) {}

  // Call once per frame with i rising from 0 and below the frame count: the decay level advances
  // with each call after the attack, and a larger i would wrap the subtraction.
  float Next(size_t i) {
    float a = 1.0f;
    if (i < attack_) {
      a = static_cast<float>(i) / static_cast<float>(attack_);
    } else {
      level_ *= decayMul_;
      a = level_;
    }
    size_t left = frames_ - i;
    if (left < release_) a *= static_cast<float>(left) / static_cast<float>(release_);
    return a;
  }

 private:
  size_t frames_, attack_, release_;
  float decayMul_;
  float level_ = 1.0f;
};

void Grow(Samples& out, size_t size) {
  if (out.size() < size) out.resize(size, 0.0f);
}

}  // namespace

size_t Dsp::Frames(double seconds) {
  // Written as a negation so that NaN gives 0 as well as zero and negative times.
  if (!(seconds > 0.0)) return 0;
  return static_cast<size_t>(std::llround(seconds * kRate));
}

Samples Dsp::Silence(double seconds) {
  return Samples(Frames(seconds), 0.0f);
}

void Dsp::AddTone(Samples& out, const Tone& t) {
  const size_t begin = Frames(t.start);
  const size_t n = Frames(t.length);
  // Returns before growing, so an empty tone with a late start adds no silence.
  if (n == 0) return;
  Grow(out, begin + n);
  Oscillator osc(t.wave, t.phase);
  Envelope env(n, t.attack, t.decay, t.release);
  float freq = t.freq;
  float glideMul = 1.0f;
  size_t glideFrames = 0;
  // A glide needs both frequencies above zero for the ratio. One constant factor per sample then
  // gives an even musical slide, 160 to 70 Hz passing about 106 halfway; once the glide is over,
  // the end frequency holds.
  if (t.freqEnd > 0.0f && t.freq > 0.0f) {
    glideFrames = std::max<size_t>(1, t.glide > 0.0f ? Frames(t.glide) : n);
    glideMul = std::pow(t.freqEnd / t.freq, 1.0f / static_cast<float>(glideFrames));
  }
  Svf filter(t.lowpass > 0.0f ? t.lowpass : 1000.0f, 0.707f);
  const float vibStep = t.vibratoHz / kRate;
  float vibPhase = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    float f = freq;
    if (t.vibratoSemitones != 0.0f) {
      // Twelve semitones double the frequency. The vibrato bends only this sample's copy, so it
      // does not build up in the glide.
      f *= std::exp2(t.vibratoSemitones / 12.0f * std::sin(6.28318530718f * vibPhase));
      vibPhase += vibStep;
      if (vibPhase >= 1.0f) vibPhase -= 1.0f;
    }
    float s = osc.Next(f);
    if (t.lowpass > 0.0f) s = filter.Lowpass(s);
    out[begin + i] += s * env.Next(i) * t.amp;
    if (i < glideFrames) freq *= glideMul;
  }
}

void Dsp::AddNoise(Samples& out, const NoiseBurst& b) {
  const size_t begin = Frames(b.start);
  const size_t n = Frames(b.length);
  if (n == 0) return;
  Grow(out, begin + n);
  Noise noise(b.seed);
  Envelope env(n, b.attack, b.decay, b.release);
  constexpr size_t kStep = 16;  // filter sweeps update every few samples: smooth and cheap
  // For 1600 samples this is 100 steps, each multiplying by the 100th root of the whole ratio. The
  // loop makes 99 of them, so a sweep ends one step short of its target.
  const float steps = static_cast<float>(n) / kStep;
  float lp = b.lowpass, bp = b.bandpass;
  const float lpMul =
      (b.lowpass > 0 && b.lowpassEnd > 0) ? std::pow(b.lowpassEnd / b.lowpass, 1.0f / steps) : 1.0f;
  const float bpMul = (b.bandpass > 0 && b.bandpassEnd > 0)
                          ? std::pow(b.bandpassEnd / b.bandpass, 1.0f / steps)
                          : 1.0f;
  // The fallback frequencies only give unused filters a valid setting; the loop skips any filter
  // whose frequency is not positive.
  Svf low(lp > 0 ? lp : 1000.0f, 0.707f);
  Svf high(b.highpass > 0 ? b.highpass : 20.0f, 0.707f);
  Svf band(bp > 0 ? bp : 1000.0f, b.q);
  for (size_t i = 0; i < n; ++i) {
    if (i % kStep == 0 && i > 0) {
      if (lpMul != 1.0f) {
        lp *= lpMul;
        low.Set(lp, 0.707f);
      }
      if (bpMul != 1.0f) {
        bp *= bpMul;
        band.Set(bp, b.q);
      }
    }
    float s = noise.Next();
    if (b.bandpass > 0.0f) s = band.Bandpass(s);
    if (b.lowpass > 0.0f) s = low.Lowpass(s);
    if (b.highpass > 0.0f) s = high.Highpass(s);
    out[begin + i] += s * env.Next(i) * b.amp;
  }
}

// src must not be the same buffer as out, since growing out would also change the size the loop
// runs to.
void Dsp::Mix(Samples& out, const Samples& src, double atSeconds, float gain) {
  const size_t begin = Frames(atSeconds);
  Grow(out, begin + src.size());
  for (size_t i = 0; i < src.size(); ++i) out[begin + i] += src[i] * gain;
}

void Dsp::Echo(Samples& buffer, double delay, float feedback, float wet, float damping) {
  const size_t d = std::max<size_t>(1, Frames(delay));
  // Room for the repeats to die away (to about -60 dB).
  const float fb = std::clamp(feedback, 0.0f, 0.95f);
  // Counts the repeats until the level is below 0.001: feedback 0.5 needs 10. The added tail is
  // capped at 12 delays, since 0.95 would need 135. The clamp above keeps the logarithm from
  // reaching zero.
  const size_t repeats =
      fb > 0.0f ? static_cast<size_t>(std::ceil(std::log(0.001f) / std::log(fb))) : 1;
  const size_t dry = buffer.size();
  Grow(buffer, dry + d * std::min<size_t>(repeats, 12));
  Samples line(d, 0.0f);
  float lp = 0.0f;
  const float damp = std::clamp(damping, 0.0f, 0.99f);
  size_t pos = 0;
  for (size_t i = 0; i < buffer.size(); ++i) {
    // Read before the slot is overwritten, so this is the sample from exactly d frames ago.
    float delayed = line[pos];
    lp = delayed * (1.0f - damp) + lp * damp;
    float in = i < dry ? buffer[i] : 0.0f;
    // The damped signal is what goes round again, so the first repeat is heard undamped and each
    // later one is duller.
    line[pos] = in + lp * fb;
    buffer[i] = in + delayed * wet;
    if (++pos == d) pos = 0;
  }
}

float Dsp::SoftClip(float x) {
  // A rational fit of tanh that meets ±1 with zero slope at ±3: smooth, and far cheaper.
  if (x >= 3.0f) return 1.0f;
  // Beyond ±3 the fraction would keep growing instead of staying at ±1, hence the two cut-offs.
  if (x <= -3.0f) return -1.0f;
  const float x2 = x * x;
  return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

void Dsp::Saturate(Samples& buffer, float drive) {
  if (drive <= 0.0f) return;
  const float g = 1.0f + drive;
  // Keeps full scale at full scale while quieter samples rise: with drive 2, an input of 1 stays 1
  // and 0.5 becomes about 0.93.
  const float norm = 1.0f / SoftClip(g);
  for (float& s : buffer) s = SoftClip(s * g) * norm;
}

void Dsp::Lowpass(Samples& buffer, float cutoffHz, float q) {
  Svf f(cutoffHz, q);
  for (float& s : buffer) s = f.Lowpass(s);
}

void Dsp::Highpass(Samples& buffer, float cutoffHz, float q) {
  Svf f(cutoffHz, q);
  for (float& s : buffer) s = f.Highpass(s);
}

void Dsp::FadeEdges(Samples& buffer, double inSeconds, double outSeconds) {
  const size_t n = buffer.size();
  // Limited to the buffer, so fades longer than a short sound overlap instead of running outside
  // it.
  const size_t fi = std::min(n, Frames(inSeconds));
  const size_t fo = std::min(n, Frames(outSeconds));
  for (size_t i = 0; i < fi; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(fi);
  for (size_t i = 0; i < fo; ++i)
    buffer[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(fo);
}

void Dsp::Normalize(Samples& buffer, float peak) {
  float m = 0.0f;
  for (float s : buffer) m = std::max(m, std::fabs(s));
  // Silence has no peak to scale by and is left as it is.
  if (m <= 0.0f) return;
  const float g = peak / m;
  for (float& s : buffer) s *= g;
}

AudioClip Dsp::ToClip(const std::string& name, Samples buffer, float peak) {
  // Trailing samples below -80 dB of the loudest are cut: a decayed tail only costs memory.
  float m = 0.0f;
  for (float s : buffer) m = std::max(m, std::fabs(s));
  // For a silent buffer this is 0 and every sample is cut, which leaves an empty clip.
  const float floor = m * 1e-4f;
  size_t end = buffer.size();
  while (end > 0 && std::fabs(buffer[end - 1]) <= floor) --end;
  buffer.resize(end);
  // Must follow the trim, which may have left an abrupt end. The peak is measured again below
  // because the fades can lower it.
  FadeEdges(buffer, 0.001, 0.005);
  // Stored as 16-bit samples, half the memory of floats and what the device plays anyway; a
  // little high-passed triangular dither keeps quiet tails from turning into grainy steps.
  m = 0.0f;
  for (float s : buffer) m = std::max(m, std::fabs(s));
  // With peak 0.65 and a loudest sample of 1.3 the factor is 16383.5; a peak above 1 counts as 1.
  const float g = m > 0.0f ? std::min(peak, 1.0f) / m * 32767.0f : 0.0f;
  Noise dither(0x5eed);
  float previous = dither.Next();
  std::vector<int16_t> out(buffer.size());
  for (size_t i = 0; i < buffer.size(); ++i) {
    const float d = dither.Next();
    // Subtracting the previous random value makes the dither triangular and moves it towards high
    // frequencies.
    const float v = std::clamp(buffer[i] * g + 0.5f * (d - previous), -32767.0f, 32767.0f);
    previous = d;
    // The cast drops the fraction, so half a step is added away from zero to round: 2.7 becomes 3
    // and -2.7 becomes -3. After the clamp, even 32767.5 still fits.
    out[i] = static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);
  }
  return AudioClip::FromInt16(name, 1, std::move(out));
}

}  // namespace ts
