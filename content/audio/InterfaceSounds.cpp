/*
 * Builds short feedback clips in code from a few enveloped tones and bursts of filtered noise.
 * Each method starts an empty sample buffer, layers its parts into it through Dsp, then hands the
 * buffer to Dsp::ToClip under the caller's name. That hand-over moves the buffer, so it has to
 * come last. No state is kept between calls, and the noise seeds are fixed numbers. The parameter
 * lists are designated initialisers, so fields must be named in their declared order, and a field
 * left out takes its default.
 */
#include "content/audio/InterfaceSounds.h"

#include "content/audio/Dsp.h"

namespace ts {

// A soft blip sliding down from 1150 to 880 Hz, with its onset sharpened by a noise tick.
AudioClip InterfaceSounds::Tap(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.07,
                   .freq = 1150.0f,
                   .freqEnd = 880.0f,
                   .glide = 0.04f,
                   .attack = 0.001f,
                   .decay = 0.018f,
                   .release = 0.02f});
  // The tick lasts 10 ms against the tone's 70 ms, so it colours only the onset.
  Dsp::AddNoise(
      s,
      {.length = 0.01, .amp = 0.3f, .decay = 0.002f, .bandpass = 5000.0f, .q = 2.0f, .seed = 301});
  return Dsp::ToClip(name, std::move(s), 0.35f);
}

// Target locked: a quick rising pair of bright blips.
AudioClip InterfaceSounds::Attack(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.07,
                   .freq = 660.0f,
                   .amp = 0.8f,
                   .attack = 0.002f,
                   .decay = 0.04f,
                   .release = 0.01f,
                   .wave = Wave::Square,
                   .lowpass = 3500.0f});
  // Starts 5 ms before the first blip's length is up, so the pair runs together without a gap. 990
  // / 660 = 1.5, a rise of a perfect fifth.
  Dsp::AddTone(s, {.start = 0.065,
                   .length = 0.11,
                   .freq = 990.0f,
                   .amp = 0.8f,
                   .attack = 0.002f,
                   .decay = 0.05f,
                   .release = 0.02f,
                   .wave = Wave::Square,
                   .lowpass = 4000.0f});
  return Dsp::ToClip(name, std::move(s), 0.4f);
}

// Out of sight: a dull, falling double knock.
AudioClip InterfaceSounds::Unreachable(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.12,
                   .freq = 240.0f,
                   .freqEnd = 170.0f,
                   .attack = 0.002f,
                   .decay = 0.05f,
                   .release = 0.02f,
                   .wave = Wave::Triangle});
  // Enters at 190 Hz, above the 170 Hz where the first knock ends, so it is heard as a new strike;
  // ending at 125 Hz keeps the whole figure falling.
  Dsp::AddTone(s, {.start = 0.11,
                   .length = 0.16,
                   .freq = 190.0f,
                   .freqEnd = 125.0f,
                   .attack = 0.002f,
                   .decay = 0.06f,
                   .release = 0.03f,
                   .wave = Wave::Triangle});
  return Dsp::ToClip(name, std::move(s), 0.4f);
}

// Refused: two low buzzer pulses.
AudioClip InterfaceSounds::Error(const std::string& name) {
  Samples s;
  // The pulses start 0.16 s apart and are 0.12 s long, which leaves 0.04 s between them to keep
  // them distinct.
  for (double at : {0.0, 0.16})
    Dsp::AddTone(s, {.start = at,
                     .length = 0.12,
                     .freq = 140.0f,
                     .attack = 0.004f,
                     .release = 0.02f,
                     .wave = Wave::Square,
                     .lowpass = 1500.0f});
  return Dsp::ToClip(name, std::move(s), 0.45f);
}

// Coins into the purse: two bright bell tones, a fifth and a fourth apart.
AudioClip InterfaceSounds::Purchase(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.12, .freq = 1975.5f, .attack = 0.001f, .decay = 0.05f});
  // An octave partial (2 x 1975.5 Hz), quieter and faster to decay than its fundamental, which
  // gives the bell-like onset.
  Dsp::AddTone(s, {.length = 0.12, .freq = 3951.0f, .amp = 0.2f, .attack = 0.001f, .decay = 0.03f});
  Dsp::AddTone(s, {.start = 0.075,
                   .length = 0.4,
                   .freq = 2637.0f,
                   .attack = 0.001f,
                   .decay = 0.12f,
                   .release = 0.1f});
  // The octave partial of the second tone, 2 x 2637 Hz. It shares the 0.075 s start so the two
  // fuse into one note; move both together.
  Dsp::AddTone(s, {.start = 0.075,
                   .length = 0.3,
                   .freq = 5274.0f,
                   .amp = 0.15f,
                   .attack = 0.001f,
                   .decay = 0.06f,
                   .release = 0.1f});
  return Dsp::ToClip(name, std::move(s), 0.38f);
}

// A 4 kHz noise tick over a very short 1.5 kHz tone, both only tens of milliseconds long.
AudioClip InterfaceSounds::Click(const std::string& name) {
  Samples s;
  Dsp::AddNoise(
      s,
      {.length = 0.02, .amp = 0.8f, .decay = 0.004f, .bandpass = 4000.0f, .q = 3.0f, .seed = 311});
  Dsp::AddTone(s,
               {.length = 0.03, .freq = 1500.0f, .amp = 0.6f, .attack = 0.0005f, .decay = 0.006f});
  return Dsp::ToClip(name, std::move(s), 0.35f);
}

// A triangle tone sweeping up to three times its starting pitch, 220 to 660 Hz. The 18 Hz vibrato
// fits about 4.5 cycles into the 0.25 s length, a wobble on the way up.
AudioClip InterfaceSounds::Jump(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.25,
                   .freq = 220.0f,
                   .freqEnd = 660.0f,
                   .glide = 0.15f,
                   .attack = 0.003f,
                   .decay = 0.1f,
                   .release = 0.05f,
                   .wave = Wave::Triangle,
                   .vibratoHz = 18.0f,
                   .vibratoSemitones = 0.3f});
  return Dsp::ToClip(name, std::move(s), 0.45f);
}

// A low thump falling nearly an octave, 115 to 60 Hz, under a dull noise burst.
AudioClip InterfaceSounds::Knock(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.18,
                   .freq = 115.0f,
                   .freqEnd = 60.0f,
                   .attack = 0.001f,
                   .decay = 0.04f,
                   .release = 0.04f});
  // Low-passed at 1400 Hz, unlike the band-passed ticks of Tap and Click, so the impact stays
  // muffled.
  Dsp::AddNoise(s, {.length = 0.05, .amp = 0.5f, .decay = 0.012f, .lowpass = 1400.0f, .seed = 321});
  return Dsp::ToClip(name, std::move(s), 0.6f);
}

// Two square-wave notes a fourth apart (1318.5 / 987.8 is about 1.335), an octave below the
// fundamentals in Purchase.
AudioClip InterfaceSounds::Coin(const std::string& name) {
  Samples s;
  Dsp::AddTone(s, {.length = 0.075,
                   .freq = 987.8f,
                   .amp = 0.8f,
                   .attack = 0.001f,
                   .release = 0.005f,
                   .wave = Wave::Square,
                   .lowpass = 5000.0f});
  // Starts 5 ms before the short first note's length is up, then rings for 0.4 s as the main note.
  Dsp::AddTone(s, {.start = 0.07,
                   .length = 0.4,
                   .freq = 1318.5f,
                   .amp = 0.8f,
                   .attack = 0.001f,
                   .decay = 0.15f,
                   .release = 0.08f,
                   .wave = Wave::Square,
                   .lowpass = 5000.0f});
  return Dsp::ToClip(name, std::move(s), 0.4f);
}

}  // namespace ts
