/*
 * Synthesises game effects from scratch and returns each as a finished clip. A method starts with
 * an empty buffer, layers tones and noise bursts into it at their start times, and hands it to
 * Dsp::ToClip, which levels it to a peak. That last scaling makes the layer amplitudes matter as
 * proportions of one another, while the peak sets how loud one effect is against the next.
 * Saturation and echo work on the whole mix, so they come after the last layer and before ToClip.
 */
#include "content/audio/EventSounds.h"

#include "content/audio/Dsp.h"
#include "content/audio/Noise.h"

namespace ts {

namespace {

// Rubble: many short, randomly placed grains of filtered noise that thin out over `length`.
void AddDebris(Samples& s, double start, double length, int grains, float amp, uint32_t seed) {
  // This generator places and shapes the grains; the noise inside a grain comes from a seed of its
  // own. A grain takes four draws in a fixed order (time, pitch, level, length), so adding or
  // moving a draw changes all the grains after it.
  Noise pick(seed);
  for (int i = 0; i < grains; ++i) {
    float u = pick.Unit();
    // For u spread evenly from 0 to 1, half the grains land in the first quarter of `length`. With
    // TombCrumble's numbers, u = 0.5 gives 0.06 + 1.1 × 0.25 = 0.335 s.
    double at = start + length * u * u;  // denser at the start
    float pitch = 700.0f + 2600.0f * pick.Unit();
    // The same u sets time and level, so late grains are also quiet: u = 1 leaves a fifth of `amp`
    // before the random factor of 0.5 to 1.
    float a = amp * (1.0f - 0.8f * u) * (0.5f + 0.5f * pick.Unit());
    // Seeds step by 17 from `seed` + 17, so no grain repeats another's noise or shares the placing
    // seed: from 412 they run 429, 446 and so on.
    Dsp::AddNoise(s, {.start = at,
                      .length = 0.025 + 0.04 * pick.Unit(),
                      .amp = a,
                      .decay = 0.012f,
                      .bandpass = pitch,
                      .q = 2.0f,
                      .seed = seed + 17u * static_cast<uint32_t>(i + 1)});
  }
}

}  // namespace

// Something stirs below: a swelling rumble, an eerie rising drone and a breath of air.
AudioClip EventSounds::EnemySpawn(const std::string& name) {
  Samples s;
  Dsp::AddNoise(s, {.length = 1.0,
                    .amp = 1.0f,
                    .attack = 0.35f,
                    .release = 0.3f,
                    .lowpass = 180.0f,
                    .lowpassEnd = 520.0f,
                    .seed = 401});
  // `glide` is left at 0, so the octave from 55 to 110 Hz takes the whole second and the drone is
  // still rising as it fades.
  Dsp::AddTone(s, {.length = 1.0,
                   .freq = 55.0f,
                   .freqEnd = 110.0f,
                   .amp = 0.45f,
                   .attack = 0.4f,
                   .release = 0.25f,
                   .wave = Wave::Saw,
                   .vibratoHz = 6.0f,
                   .vibratoSemitones = 0.4f,
                   .lowpass = 450.0f});
  // Enters late but ends with the other two layers, 0.2 + 0.8 = 1.0 s; change one length and the
  // start must follow.
  Dsp::AddNoise(s, {.start = 0.2,
                    .length = 0.8,
                    .amp = 0.25f,
                    .attack = 0.4f,
                    .release = 0.3f,
                    .bandpass = 300.0f,
                    .bandpassEnd = 2200.0f,
                    .q = 2.0f,
                    .seed = 402});
  return Dsp::ToClip(name, std::move(s), 0.6f);
}

// A tomb breaks: a heavy impact, then stone crumbling and settling.
AudioClip EventSounds::TombCrumble(const std::string& name) {
  Samples s;
  // The pitch drops within 0.15 s, about as fast as the 0.12 s decay, so the fall is heard as
  // weight and not as a slide.
  Dsp::AddTone(s, {.length = 0.5,
                   .freq = 95.0f,
                   .freqEnd = 38.0f,
                   .glide = 0.15f,
                   .amp = 1.0f,
                   .attack = 0.001f,
                   .decay = 0.12f,
                   .release = 0.1f});
  Dsp::AddNoise(s, {.length = 0.8,
                    .amp = 0.9f,
                    .decay = 0.18f,
                    .release = 0.2f,
                    .lowpass = 1600.0f,
                    .lowpassEnd = 200.0f,
                    .seed = 411});
  // Grains start just after the blow and can run on to 0.06 + 1.1 + 0.065 = 1.225 s, well past the
  // 0.8 s noise burst.
  AddDebris(s, 0.06, 1.1, 46, 0.55f, 412);
  // Saturation is not linear, so driving the sum squeezes blow and rubble together; driving each
  // layer alone would sound different.
  Dsp::Saturate(s, 1.2f);
  return Dsp::ToClip(name, std::move(s), 0.75f);
}

AudioClip EventSounds::TeleportStart(const std::string& name) {
  Samples s;
  // All three layers climb by a factor of 8 over the same 0.9 s, so they keep their spacing: the
  // second tone stays a fifth above this one, and the noise band at 2.5 times its pitch. The
  // differing vibrato rates keep the tones from fusing.
  Dsp::AddTone(s, {.length = 0.9,
                   .freq = 200.0f,
                   .freqEnd = 1600.0f,
                   .amp = 0.8f,
                   .attack = 0.2f,
                   .release = 0.15f,
                   .vibratoHz = 12.0f,
                   .vibratoSemitones = 0.5f});
  Dsp::AddTone(s, {.length = 0.9,
                   .freq = 300.0f,
                   .freqEnd = 2400.0f,
                   .amp = 0.3f,
                   .attack = 0.25f,
                   .release = 0.15f,
                   .wave = Wave::Triangle,
                   .vibratoHz = 9.0f,
                   .vibratoSemitones = 0.7f});
  Dsp::AddNoise(s, {.length = 0.9,
                    .amp = 0.35f,
                    .attack = 0.3f,
                    .release = 0.2f,
                    .bandpass = 500.0f,
                    .bandpassEnd = 4000.0f,
                    .q = 4.0f,
                    .seed = 421});
  return Dsp::ToClip(name, std::move(s), 0.5f);
}

AudioClip EventSounds::TeleportEnd(const std::string& name) {
  Samples s;
  // Starts at 1600 Hz, where TeleportStart's main tone ends, and the noise below likewise picks up
  // at 4000 Hz, so the two clips join as one rise and fall.
  Dsp::AddTone(s, {.length = 0.4,
                   .freq = 1600.0f,
                   .freqEnd = 150.0f,
                   .glide = 0.3f,
                   .amp = 0.7f,
                   .attack = 0.005f,
                   .decay = 0.2f,
                   .release = 0.08f,
                   .vibratoHz = 14.0f,
                   .vibratoSemitones = 0.4f});
  Dsp::AddNoise(s, {.length = 0.45,
                    .amp = 0.35f,
                    .attack = 0.005f,
                    .decay = 0.15f,
                    .release = 0.1f,
                    .bandpass = 4000.0f,
                    .bandpassEnd = 400.0f,
                    .q = 3.0f,
                    .seed = 431});
  // The landing thud enters at 0.25 s, while the falling tone is still sounding but has decayed to
  // about 0.29 of its level.
  Dsp::AddTone(s, {.start = 0.25,
                   .length = 0.4,
                   .freq = 120.0f,
                   .freqEnd = 48.0f,
                   .glide = 0.1f,
                   .amp = 1.0f,
                   .attack = 0.001f,
                   .decay = 0.1f,
                   .release = 0.1f});
  return Dsp::ToClip(name, std::move(s), 0.55f);
}

AudioClip EventSounds::Explosion(const std::string& name) {
  Samples s;
  // A short crack with its lows removed, leaving the bottom of the mix to the layers below.
  Dsp::AddNoise(s, {.length = 0.08, .amp = 0.8f, .decay = 0.025f, .highpass = 800.0f, .seed = 441});
  Dsp::AddNoise(s, {.length = 1.6,
                    .amp = 1.0f,
                    .attack = 0.003f,
                    .decay = 0.35f,
                    .release = 0.3f,
                    .lowpass = 3200.0f,
                    .lowpassEnd = 140.0f,
                    .seed = 442});
  Dsp::AddTone(s, {.length = 1.2,
                   .freq = 72.0f,
                   .freqEnd = 28.0f,
                   .glide = 0.5f,
                   .amp = 1.0f,
                   .attack = 0.002f,
                   .decay = 0.3f,
                   .release = 0.3f});
  // The longest layer, ending at 2.05 s; it outlasts the debris, which stops by 0.25 + 1.3 + 0.065
  // = 1.615 s.
  Dsp::AddNoise(s, {.start = 0.05,
                    .length = 2.0,
                    .amp = 0.45f,
                    .attack = 0.05f,
                    .decay = 0.7f,
                    .release = 0.5f,
                    .lowpass = 260.0f,
                    .seed = 443});
  AddDebris(s, 0.25, 1.3, 30, 0.25f, 444);
  Dsp::Saturate(s, 2.5f);
  return Dsp::ToClip(name, std::move(s), 0.9f);
}

// Lub-dub, twice, the second beat softer.
AudioClip EventSounds::HeartBeat(const std::string& name) {
  Samples s;
  const struct {
    double at;
    float amp;
  } beats[] = {{0.0, 1.0f}, {0.2, 0.7f}, {0.75, 0.8f}, {0.95, 0.55f}};
  // A beat lasts 0.25 s and its partner follows after 0.2 s, so the second starts just as the
  // first begins its 0.05 s release. The first pair ends at 0.45 s, leaving 0.3 s of rest before
  // 0.75 s.
  for (const auto& b : beats)
    Dsp::AddTone(s, {.start = b.at,
                     .length = 0.25,
                     .freq = 62.0f,
                     .freqEnd = 44.0f,
                     .glide = 0.1f,
                     .amp = b.amp,
                     .attack = 0.004f,
                     .decay = 0.06f,
                     .release = 0.05f,
                     .lowpass = 220.0f});
  return Dsp::ToClip(name, std::move(s), 0.7f);
}

// The world tilts: a detuned chord swells and sags in pitch through a smeared echo.
AudioClip EventSounds::AlteredState(const std::string& name) {
  Samples s;
  // The first and last notes are nearly the same pitch and beat against each other at about 1.2
  // Hz, which gives the chord its slow wobble.
  const float notes[] = {146.8f, 220.0f, 349.2f, 148.0f};
  // The notes sink by one common ratio, 0.78 or some 4.3 semitones, so the chord keeps its
  // intervals as it sags. Their amplitudes add up to 1.4, which a float buffer holds until ToClip
  // scales it.
  for (float f : notes)
    Dsp::AddTone(s, {.length = 1.8,
                     .freq = f,
                     .freqEnd = f * 0.78f,
                     .amp = 0.35f,
                     .attack = 0.6f,
                     .release = 0.6f,
                     .wave = Wave::Saw,
                     .vibratoHz = 3.0f,
                     .vibratoSemitones = 0.5f,
                     .lowpass = 900.0f});
  Dsp::AddNoise(s, {.length = 1.5,
                    .amp = 0.2f,
                    .attack = 0.7f,
                    .release = 0.5f,
                    .bandpass = 3000.0f,
                    .bandpassEnd = 500.0f,
                    .q = 5.0f,
                    .seed = 451});
  // Repeats come every 0.18 s at half the level of the one before, close enough to blur into the
  // slow swell.
  Dsp::Echo(s, 0.18, 0.5f, 0.5f, 0.5f);
  return Dsp::ToClip(name, std::move(s), 0.6f);
}

}  // namespace ts
