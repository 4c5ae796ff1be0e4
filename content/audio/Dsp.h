#pragma once
// Building blocks for the game's synthesised sounds: tones with pitch glides and envelopes,
// filtered noise bursts, echoes, saturation and the final level setting. Sounds are built as mono
// float buffers at 44.1 kHz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/audio/Oscillator.h"
#include "platform/audio/AudioClip.h"

namespace ts {

using Samples = std::vector<float>;

class Dsp {
 public:
  static constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

  // One pitched sound: rises over `attack`, then decays exponentially with time constant `decay`
  // (0: holds), and fades linearly to 0 over the last `release` seconds of `length`.
  struct Tone {
    double start = 0.0;
    double length = 0.2;
    float freq = 440.0f;
    float freqEnd = 0.0f;  // reached exponentially after `glide` seconds; 0: constant pitch
    float glide = 0.0f;    // 0: over the whole length
    float amp = 1.0f;
    float attack = 0.002f;
    float decay = 0.0f;
    float release = 0.01f;
    Wave wave = Wave::Sine;
    float vibratoHz = 0.0f;
    float vibratoSemitones = 0.0f;
    float lowpass = 0.0f;  // Hz, 0: unfiltered
    float phase = 0.0f;
  };

  // White noise through optional filters, with the same envelope as a tone. The low-pass cutoff
  // moves exponentially from `lowpass` to `lowpassEnd` over the length; a band-pass, if set,
  // moves from `bandpass` to `bandpassEnd` the same way.
  struct NoiseBurst {
    double start = 0.0;
    double length = 0.2;
    float amp = 1.0f;
    float attack = 0.001f;
    float decay = 0.0f;
    float release = 0.01f;
    float lowpass = 0.0f;
    float lowpassEnd = 0.0f;
    float highpass = 0.0f;
    float bandpass = 0.0f;
    float bandpassEnd = 0.0f;
    float q = 0.707f;
    uint32_t seed = 1;
  };

  static size_t Frames(double seconds);
  static Samples Silence(double seconds);

  // Add into `out`, growing it if the sound runs past its end.
  static void AddTone(Samples& out, const Tone& tone);
  static void AddNoise(Samples& out, const NoiseBurst& burst);
  // Mixes `src` × gain into `out` starting at `atSeconds`, growing `out` as needed.
  static void Mix(Samples& out, const Samples& src, double atSeconds, float gain = 1.0f);

  // A feedback echo: each repeat `delay` seconds later, `feedback` times as loud and darker.
  static void Echo(Samples& buffer, double delay, float feedback, float wet, float damping);
  // Saturation: `drive` 0 leaves the sound clean, larger values thicken and compress it.
  static void Saturate(Samples& buffer, float drive);
  // A smooth limiter shaped like tanh, reaching ±1 at ±3.
  static float SoftClip(float x);
  static void Lowpass(Samples& buffer, float cutoffHz, float q = 0.707f);
  static void Highpass(Samples& buffer, float cutoffHz, float q = 0.707f);
  // Short linear fades at both ends so a sound starts and stops without a click.
  static void FadeEdges(Samples& buffer, double inSeconds, double outSeconds);
  // Scales the buffer so its largest sample is `peak` (a silent buffer stays silent).
  static void Normalize(Samples& buffer, float peak);

  static float MidiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

  // The finished sound: trimmed of trailing silence, click-free edges, levelled to `peak`.
  static AudioClip ToClip(const std::string& name, Samples buffer, float peak);
};

}  // namespace ts
