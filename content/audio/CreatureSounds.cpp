/*
 * Synthesises the creature sounds from oscillators, noise and filters rather than from recordings.
 * Voice renders a throat sample by sample from one parameter set, while Bite layers short bursts
 * and a falling tone into one buffer. The public functions choose the parameters and pass the
 * result to Dsp::ToClip, which trims it and scales it to the given peak. All seeds are constants,
 * so no chance enters from here.
 */
#include "content/audio/CreatureSounds.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Dsp.h"
#include "content/audio/Noise.h"
#include "content/audio/Svf.h"

namespace ts {

namespace {

// A rotten throat: a buzzing source with a shaky pitch and some breath, shaped by three vowel
// formants that move from one vowel to another, chopped by a wet gargle and overdriven.
struct Throat {
  double length;
  // In Hz at the start and the end; both must be above zero, because Voice raises their ratio to a
  // power.
  float pitch, pitchEnd;
  float formantsFrom[3];
  float formantsTo[3];
  float gargleHz;
  // Share of the level the gargle removes at its strongest: 0.75 leaves a quarter of the voice.
  float gargleDepth;
  float breath;
  float drive;
  uint32_t seed;
};

// Sends a sawtooth plus breath noise through three parallel bandpasses, then applies the gargle
// and the loudness envelope to their sum. Overdrive and muffling follow on the finished buffer.
Samples Voice(const Throat& v) {
  const size_t n = Dsp::Frames(v.length);
  Samples out(n, 0.0f);
  Noise noise(v.seed);
  // A separate seed keeps the pitch shake from following the breath noise: 201 gives 1410.
  Noise jitter(v.seed * 7 + 3);
  Oscillator source(Wave::Saw), gargle(Wave::Sine);
  // The formant filters get their settings in the loop's first pass, before their first use. The
  // other two smooth white noise into slow random curves, below about 18 Hz for the shake and 40
  // Hz for the wetness.
  Svf f1, f2, f3, wobble(18.0f, 0.7f), chop(40.0f, 0.7f);
  const size_t attack = Dsp::Frames(0.06), release = Dsp::Frames(0.18);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    // The formants move slowly, so recomputing the filters every 32 samples is enough and saves
    // work.
    if (i % 32 == 0) {
      f1.Set(v.formantsFrom[0] + (v.formantsTo[0] - v.formantsFrom[0]) * t, 6.0f);
      f2.Set(v.formantsFrom[1] + (v.formantsTo[1] - v.formantsFrom[1]) * t, 7.0f);
      f3.Set(v.formantsFrom[2] + (v.formantsTo[2] - v.formantsFrom[2]) * t, 9.0f);
    }
    float shake = wobble.Lowpass(jitter.Next()) * 6.0f;
    // The glide keeps equal pitch ratios over equal times: from 115 to 78 Hz it passes about 94.7
    // Hz halfway, not 96.5. A shake of 1 raises the pitch by 6%.
    float f = v.pitch * std::pow(v.pitchEnd / v.pitch, t) * (1.0f + 0.06f * shake);
    float src = source.Next(f) + v.breath * noise.Next();
    float s = f1.Bandpass(src) + 0.7f * f2.Bandpass(src) + 0.3f * f3.Bandpass(src);
    // The gargle: a throb at gargleHz whose depth wanders, like air through liquid.
    float g = 0.5f + 0.5f * gargle.Next(v.gargleHz * (1.0f + 0.3f * shake));
    // Clamped to 0..1, so with a depth of at most 1 the gain below never turns negative and flips
    // the wave.
    float wet = std::clamp(0.6f + 14.0f * chop.Lowpass(noise.Next()), 0.0f, 1.0f);
    s *= 1.0f - v.gargleDepth * g * wet;
    // A voice pushes out hard and sags as the breath runs out.
    float env = 1.0f - 0.45f * t;
    if (i < attack) env *= static_cast<float>(i) / static_cast<float>(attack);
    // Here n - i is at least 1, so the subtraction cannot wrap.
    if (n - i < release) env *= static_cast<float>(n - i) / static_cast<float>(release);
    out[i] = s * env;
  }
  Dsp::Saturate(out, v.drive);
  // Muffled, as from a rotten chest: the overdrive's fizz is taken off.
  Dsp::Lowpass(out, 3200.0f);
  return out;
}

// A larger weight lowers the pitches and stretches the flesh layers: at 1.5 the first crunch drops
// from 2400 to 1600 Hz and the thud lasts 0.18 s instead of 0.12. Each noise burst has its own
// seed, so the layers do not repeat one another.
Samples Bite(float weight, uint32_t seed) {
  Samples s;
  // Teeth: a sharp snap, then two crunches.
  Dsp::AddNoise(s,
                {.length = 0.01, .amp = 0.8f, .decay = 0.003f, .highpass = 4000.0f, .seed = seed});
  Dsp::AddNoise(s, {.length = 0.06,
                    .amp = 1.0f,
                    .decay = 0.018f,
                    .bandpass = 2400.0f / weight,
                    .q = 1.5f,
                    .seed = seed + 1});
  Dsp::AddNoise(s, {.start = 0.055,
                    .length = 0.08,
                    .amp = 0.9f,
                    .decay = 0.022f,
                    .bandpass = 1900.0f / weight,
                    .q = 1.5f,
                    .seed = seed + 2});
  // Flesh: a wet, dark squelch under a dull thud.
  Dsp::AddNoise(s, {.start = 0.03,
                    .length = 0.25 * weight,
                    .amp = 0.5f,
                    .attack = 0.02f,
                    .decay = 0.07f * weight,
                    .release = 0.05f,
                    .lowpass = 900.0f,
                    .lowpassEnd = 300.0f,
                    .seed = seed + 3});
  Dsp::AddTone(s, {.length = 0.12 * weight,
                   .freq = 160.0f / weight,
                   .freqEnd = 70.0f / weight,
                   .amp = 0.7f,
                   .attack = 0.001f,
                   .decay = 0.04f * weight,
                   .release = 0.03f});
  // Applied to the sum, so overlapping layers are squeezed together into one hit.
  Dsp::Saturate(s, 1.5f);
  return s;
}

}  // namespace

// The formants fall along with the pitch, as if a mouth were closing on a short cry.
AudioClip CreatureSounds::ZombieGargle(const std::string& name) {
  Samples s = Voice({.length = 0.55,
                     .pitch = 115.0f,
                     .pitchEnd = 78.0f,
                     .formantsFrom = {750.0f, 1150.0f, 2500.0f},
                     .formantsTo = {480.0f, 880.0f, 2350.0f},
                     .gargleHz = 28.0f,
                     .gargleDepth = 0.75f,
                     .breath = 0.35f,
                     .drive = 2.0f,
                     .seed = 201});
  return Dsp::ToClip(name, std::move(s), 0.65f);
}

// The formants rise while the pitch sags slightly, like a mouth slowly opening; the gargle is
// slower and shallower than in the hit sound.
AudioClip CreatureSounds::ZombieGroan(const std::string& name) {
  Samples s = Voice({.length = 1.6,
                     .pitch = 82.0f,
                     .pitchEnd = 68.0f,
                     .formantsFrom = {360.0f, 720.0f, 2300.0f},
                     .formantsTo = {720.0f, 1100.0f, 2500.0f},
                     .gargleHz = 11.0f,
                     .gargleDepth = 0.35f,
                     .breath = 0.25f,
                     .drive = 1.5f,
                     .seed = 202});
  return Dsp::ToClip(name, std::move(s), 0.6f);
}

AudioClip CreatureSounds::ZombieBite(const std::string& name) {
  return Dsp::ToClip(name, Bite(1.0f, 211), 0.65f);
}

AudioClip CreatureSounds::BossGargle(const std::string& name) {
  Samples s = Voice({.length = 0.9,
                     .pitch = 66.0f,
                     .pitchEnd = 44.0f,
                     .formantsFrom = {600.0f, 950.0f, 2200.0f},
                     .formantsTo = {380.0f, 720.0f, 1950.0f},
                     .gargleHz = 19.0f,
                     .gargleDepth = 0.7f,
                     .breath = 0.3f,
                     .drive = 2.5f,
                     .seed = 221});
  // A chest-deep rumble under the voice.
  Dsp::AddTone(s, {.length = 0.85,
                   .freq = 48.0f,
                   .freqEnd = 40.0f,
                   .amp = 0.35f,
                   .attack = 0.05f,
                   .release = 0.2f});
  // The rumble was added after Voice had overdriven and muffled its buffer, so it stays a clean
  // tone. It ends at 0.85 s, within the 0.9 s voice, and adds no length.
  return Dsp::ToClip(name, std::move(s), 0.75f);
}

AudioClip CreatureSounds::BossBite(const std::string& name) {
  return Dsp::ToClip(name, Bite(1.5f, 231), 0.75f);
}

}  // namespace ts
