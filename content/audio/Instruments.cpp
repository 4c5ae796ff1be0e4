/*
 * Renders notes and chords as mono float buffers and keeps them for reuse. Note and Chord look up
 * a key built from instrument, pitch and length, and on a miss call Render or RenderChord and
 * store the result. Render turns the MIDI number into a frequency and picks a recipe: voices under
 * a shared envelope, a plucked delay line, ringing resonators, or Dsp tones and noise. Buffers
 * often run past the written length, because release tails and fixed-length sounds are kept whole.
 * Levels are not normalised here, so a chord is louder than a single note.
 */
#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Noise.h"
#include "content/audio/Svf.h"

namespace ts {

namespace {

// The sustained instruments are voices with a Tick() giving their next sample. A chord runs its
// voices side by side, sample by sample, under one shared envelope: their filter feedback chains
// are independent, so the processor overlaps them and a chord costs little more than one note.
struct PadVoice {
  // The two saws sit slightly below and above f and beat at 0.0077 × f, about 3.4 Hz at 440 Hz.
  // The cutoff follows the note until f reaches 300 Hz, then stays at 1800 Hz so high notes don't
  // turn harsh.
  explicit PadVoice(float f)
      : lp(std::min(1800.0f, f * 6.0f), 0.6f), fa(f * 0.9965f), fb(f * 1.0042f) {}
  float Tick(size_t) { return lp.Lowpass(0.5f * (a.Saw(fa) + b.Saw(fb))); }
  Oscillator a{Wave::Saw, 0.0f}, b{Wave::Saw, 0.43f};
  Svf lp;
  float fa, fb;
};

// Drawbars at the fundamental, octave and twelfth, as undamped two-pole resonators (two
// multiplies per partial per sample), with a slow tremolo.
struct OrganVoice {
  explicit OrganVoice(float f) {
    constexpr float kRatio[3] = {1.0f, 2.0f, 3.0f};
    constexpr float kLevel[3] = {1.0f, 0.55f, 0.3f};
    for (int p = 0; p < 3; ++p) {
      // Starting from y1 = 0 and y0 = level × sin(w), the recurrence in Tick yields level ×
      // sin(n·w), so the partials begin at zero without a click. With no damping, rounding errors
      // never die away, hence the doubles.
      double w = 2.0 * 3.14159265358979 * f * kRatio[p] / Dsp::kRate;
      a[p] = 2.0 * std::cos(w);
      y0[p] = kLevel[p] * std::sin(w);
    }
  }
  float Tick(size_t i) {
    // The tremolo oscillator advances once in 32 samples, so its rate is multiplied by 32 to stay
    // at 5.6 Hz; the two numbers must change together. The gain moves between 0.88 and 1.
    if (i % 32 == 0) tremolo = 1.0f - 0.06f * (1.0f + trem.Sine(5.6f * 32.0f));
    double s = 0.0;
    for (int p = 0; p < 3; ++p) {
      s += y1[p];
      double next = a[p] * y0[p] - y1[p];
      y1[p] = y0[p];
      y0[p] = next;
    }
    return 0.45f * static_cast<float>(s) * tremolo;
  }
  double a[3] = {}, y0[3] = {}, y1[3] = {};
  Oscillator trem;
  float tremolo = 1.0f;
};

// A saw through two band-passes whose centres stay at 420 and 820 Hz whatever the note, as the
// resonances of a mouth do; that fixed pair makes a vowel of it. The vibrato moves the pitch by
// 0.6 %, about a tenth of a semitone, and is stepped every 16 samples with its rate scaled to
// match.
struct ChoirVoice {
  explicit ChoirVoice(float f) : f(f), pitch(f) {}
  float Tick(size_t i) {
    if (i % 16 == 0) pitch = f * (1.0f + 0.006f * vib.Sine(5.1f * 16.0f));  // slow vibrato
    float src = voice.Saw(pitch);
    return 1.1f * (f1.Bandpass(src) + 0.6f * f2.Bandpass(src));
  }
  Oscillator voice{Wave::Saw}, vib{Wave::Sine};
  Svf f1{420.0f, 5.0f}, f2{820.0f, 6.0f};
  float f, pitch;
};

struct BrassVoice {
  explicit BrassVoice(float f) : f(f), envMul(std::exp(-1.0f / (0.25f * Dsp::kRate * 16.0f))) {}
  float Tick(size_t i) {
    if (i % 16 == 0) {
      // The filter opens fast, as a brass player's lips do, then settles.
      float open = std::min(1.0f, static_cast<float>(i) / (0.04f * Dsp::kRate));
      // `open` is 0 at sample 0, so the cutoff begins at the 300 Hz the filter was built with and
      // does not jump. It reaches 1 after 0.04 s, or 1764 samples, later than the 0.025 s volume
      // attack, so the note goes on brightening at full level.
      lp.Set(300.0f + open * (900.0f + 2200.0f * env), 0.9f);
      env *= envMul;
    }
    return 0.5f * lp.Lowpass(a.Saw(f) + b.Saw(f * 1.005f));
  }
  Oscillator a{Wave::Saw}, b{Wave::Saw, 0.4f};
  Svf lp{300.0f, 0.9f};
  float f, envMul, env = 1.0f;
};

// A Voice needs a constructor taking a frequency and a Tick(i) called with i = 0, 1, 2 and so on,
// since voices use i to time their slower updates. An empty `freqs` gives silence of the usual
// length.
template <class Voice>
Samples Sustained(const std::vector<float>& freqs, double seconds, double attackSeconds,
                  double releaseSeconds) {
  // At least one frame, as the inverse is taken below; the same holds for `release`.
  const size_t attack = std::max<size_t>(1, Dsp::Frames(attackSeconds));
  // The hold never ends before the attack does, so the release starts from full level. A very
  // short Pad note therefore still takes 0.35 s to rise and 0.75 s to fall, 1.1 s in all.
  const size_t hold = std::max(attack, Dsp::Frames(seconds));
  const size_t release = std::max<size_t>(1, Dsp::Frames(releaseSeconds));
  std::vector<Voice> voices;
  for (float f : freqs) voices.emplace_back(f);
  Samples out(hold + release, 0.0f);
  const float invAttack = 1.0f / static_cast<float>(attack);
  const float invRelease = 1.0f / static_cast<float>(release);
  for (size_t i = 0; i < out.size(); ++i) {
    float s = 0.0f;
    for (Voice& v : voices) s += v.Tick(i);
    // Linear attack, hold, then a quadratic fall over the release.
    float env = 1.0f;
    if (i < attack) {
      env = static_cast<float>(i) * invAttack;
    } else if (i >= hold) {
      // x is 1 at i = hold, so the envelope joins the hold without a step; halfway through the
      // release it is 0.5 and the level 0.25.
      float x = 1.0f - static_cast<float>(i - hold) * invRelease;
      env = x * x;
    }
    out[i] = s * env;
  }
  return out;
}

bool IsSustained(Instrument i) {
  return i == Instrument::Pad || i == Instrument::Organ || i == Instrument::Choir ||
         i == Instrument::Brass;
}

// Covers the same instruments as IsSustained. One added there but not here would reach the default
// and come out as an empty buffer.
Samples RenderSustained(Instrument instrument, const std::vector<float>& freqs, double seconds) {
  switch (instrument) {
    case Instrument::Pad:
      return Sustained<PadVoice>(freqs, seconds, 0.35, 0.75);
    case Instrument::Organ:
      return Sustained<OrganVoice>(freqs, seconds, 0.04, 0.35);
    case Instrument::Choir:
      return Sustained<ChoirVoice>(freqs, seconds, 0.4, 0.6);
    case Instrument::Brass:
      return Sustained<BrassVoice>(freqs, seconds, 0.025, 0.25);
    default:
      return {};
  }
}

// A saw and a sine at the same pitch through a low-pass that closes after the pluck. The note
// fades with a 0.7 s time constant even while held, and a 0.12 s linear gate follows the written
// end.
Samples Bass(float f, double seconds) {
  const size_t n = Dsp::Frames(seconds + 0.12);
  const size_t hold = Dsp::Frames(seconds);
  Samples out(n, 0.0f);
  Oscillator saw(Wave::Saw), sine(Wave::Sine);
  Svf lp(900.0f, 1.1f);
  const float envMul = std::exp(-1.0f / (0.12f * Dsp::kRate));
  const float ampMul = std::exp(-1.0f / (0.7f * Dsp::kRate));
  float env = 1.0f, amp = 1.0f;
  for (size_t i = 0; i < n; ++i) {
    // `env` decays every sample but the filter reads it every 16th, which saves recomputing its
    // settings. The cutoff starts at 1260 Hz, is near 565 Hz after 0.12 s and sinks towards 160
    // Hz.
    if (i % 16 == 0) lp.Set(160.0f + 1100.0f * env, 1.1f);
    float s = 0.6f * saw.Saw(f) + 0.6f * sine.Sine(f);
    float gate =
        i < hold ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(i - hold) / Dsp::Frames(0.12));
    // A rise over 120 samples, about 2.7 ms, takes the click off the start.
    float attack = std::min(1.0f, static_cast<float>(i) / 120.0f);
    out[i] = lp.Lowpass(s) * amp * gate * attack;
    env *= envMul;
    amp *= ampMul;
  }
  return out;
}

// A plucked string: a burst of noise circulating in a tuned, slowly damped delay line.
Samples Pluck(float f, double seconds, uint32_t seed) {
  // The string rings half a second past the written end, then the gate closes over 0.3 s, which
  // brings it to the end of the buffer.
  const size_t n = Dsp::Frames(seconds + 0.8);
  const size_t hold = Dsp::Frames(seconds + 0.5);
  Samples out(n, 0.0f);
  // The averaging filter in the loop adds half a sample of delay; the line is shortened to match.
  const float period = std::max(2.0f, Dsp::kRate / f - 0.5f);
  // For 440 Hz, `period` is 100.227 - 0.5 = 99.727, so d = 99, frac = 0.727 and len = 101. The two
  // spare slots keep the tap at d + 1 clear of the write position.
  const size_t len = static_cast<size_t>(period) + 2;
  Samples line(len, 0.0f);
  Noise noise(seed);
  Svf soft(std::min(6000.0f, f * 10.0f), 0.7f);
  // Softening the noise first tames the pluck; low notes get a duller start, because the cutoff is
  // 10 × f until it meets 6000 Hz.
  for (size_t i = 0; i < len; ++i) line[i] = soft.Lowpass(noise.Next());
  const float frac = period - std::floor(period);
  const size_t d = static_cast<size_t>(period);
  // Write position w; the taps d and d + 1 samples behind it, all wrapping round the line.
  size_t w = 0, r0 = len - d, r1 = len - d - 1;
  float last = 0.0f;
  const size_t fade = Dsp::Frames(0.3);
  for (size_t i = 0; i < n; ++i) {
    // Blending the two taps gives a delay between whole samples. Rounding to d alone would put
    // high notes, whose periods are short, audibly out of tune.
    float delayed = line[r0] * (1.0f - frac) + line[r1] * frac;
    // The average wears down high harmonics faster than low ones, and 0.998 is lost on each trip
    // round the line. High notes make more trips and die sooner: at 440 Hz that factor alone
    // leaves about 0.41 after a second.
    float y = 0.5f * (delayed + last) * 0.998f;
    last = delayed;
    line[w] = y;
    if (++w == len) w = 0;
    if (++r0 == len) r0 = 0;
    if (++r1 == len) r1 = 0;
    float gate = i < hold ? 1.0f : std::max(0.0f, 1.0f - static_cast<float>(i - hold) / fade);
    out[i] = y * gate;
  }
  return out;
}

// A sum of sine partials struck together, each ringing down exponentially, faded out over the
// last `release` seconds. Each partial is a damped two-pole resonator, y[n] = a·y[n-1] - b·y[n-2],
// whose impulse response is exactly a decaying sine: two multiplies a sample instead of a sine.
struct Partial {
  // Frequency as a multiple of the note's, starting level, and the seconds taken to fall to 1/e.
  float ratio, amp, decay;
};

template <size_t N>
Samples Struck(float f, double length, const Partial (&partials)[N], float release) {
  const size_t n = Dsp::Frames(length);
  const size_t rel = std::max<size_t>(1, Dsp::Frames(release));
  Samples out(n, 0.0f);
  for (const Partial& p : partials) {
    const double w = 2.0 * 3.14159265358979 * f * p.ratio / Dsp::kRate;
    // The limit lies just under pi, about 21.8 kHz. MusicBox's 4.16 partial, for instance, drops
    // out once f passes roughly 5.2 kHz.
    if (w >= 3.1) continue;  // above the Nyquist limit: leave it out rather than alias
    const double r = std::exp(-1.0 / (p.decay * Dsp::kRate));
    const double a = 2.0 * r * std::cos(w), b = r * r;
    // These starting values make the output amp × r^n × sin(n·w), so a partial enters at zero and
    // at its own level.
    double y1 = 0.0, y0 = p.amp * r * std::sin(w);
    for (size_t i = 0; i < n; ++i) {
      out[i] += static_cast<float>(y1);
      double next = a * y0 - b * y1;
      y1 = y0;
      y0 = next;
    }
  }
  // A ramp of about 0.9 ms rounds off the strike. Both loops are bounded by n, so a buffer shorter
  // than a fade is never indexed out of range.
  for (size_t i = 0; i < std::min<size_t>(n, 40); ++i) out[i] *= static_cast<float>(i) / 40.0f;
  for (size_t i = 0; i < std::min(n, rel); ++i)
    out[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(rel);
  return out;
}

// A music-box tine rings the same however long the note is written.
Samples MusicBox(float f) {
  constexpr Partial kTine[] = {{1.0f, 1.0f, 0.45f}, {3.0f, 0.25f, 0.12f}, {4.16f, 0.12f, 0.06f}};
  return Struck(f, 1.5, kTine, 0.25f);
}

// A heavy bell: inharmonic partials, the low ones ringing longest.
Samples Bell(float f) {
  constexpr Partial kPartials[] = {{0.5f, 0.5f, 2.2f},  {1.0f, 1.0f, 1.4f},  {1.19f, 0.5f, 1.0f},
                                   {1.5f, 0.35f, 0.8f}, {2.0f, 0.45f, 0.6f}, {2.52f, 0.25f, 0.4f},
                                   {3.01f, 0.2f, 0.3f}, {4.1f, 0.12f, 0.2f}};
  // The lowest partial still has about 0.21 of its level at 3.4 s, so the 0.6 s release is what
  // prevents an audible cut at the end.
  Samples out = Struck(f, 4.0, kPartials, 0.6f);
  Dsp::AddNoise(
      out,
      {.length = 0.05, .amp = 0.3f, .decay = 0.01f, .bandpass = f * 4.0f, .q = 2.0f, .seed = 77});
  return out;
}

// The fast drop from 150 to 46 Hz makes the thump, and the 12 ms of high noise adds the beater's
// click.
Samples Kick() {
  Samples out;
  Dsp::AddTone(out, {.length = 0.45,
                     .freq = 150.0f,
                     .freqEnd = 46.0f,
                     .glide = 0.09f,
                     .attack = 0.001f,
                     .decay = 0.16f,
                     .release = 0.1f});
  Dsp::AddNoise(out,
                {.length = 0.012, .amp = 0.35f, .decay = 0.003f, .highpass = 2000.0f, .seed = 11});
  return out;
}

Samples Snare() {
  Samples out;
  Dsp::AddTone(out, {.length = 0.2,
                     .freq = 190.0f,
                     .freqEnd = 160.0f,
                     .amp = 0.6f,
                     .attack = 0.001f,
                     .decay = 0.05f,
                     .wave = Wave::Triangle});
  // Both filters apply, keeping the rattle between 1200 and 9000 Hz, above the drum tone.
  Dsp::AddNoise(out, {.length = 0.3,
                      .amp = 0.8f,
                      .decay = 0.08f,
                      .release = 0.05f,
                      .lowpass = 9000.0f,
                      .highpass = 1200.0f,
                      .seed = 12});
  return out;
}

// One recipe for both hats: the closed one passes a 0.02 s decay, the open one 0.12 s. The cast is
// needed because a double may not narrow to float inside braces.
Samples Hat(double decay, double length, uint32_t seed) {
  Samples out;
  Dsp::AddNoise(out, {.length = length,
                      .amp = 0.7f,
                      .decay = static_cast<float>(decay),
                      .release = 0.02f,
                      .highpass = 7000.0f,
                      .seed = seed});
  return out;
}

// The 12 ms attack, far slower than the other drums', makes it a swish and not a hit.
Samples Shaker() {
  Samples out;
  Dsp::AddNoise(out, {.length = 0.1,
                      .amp = 0.6f,
                      .attack = 0.012f,
                      .decay = 0.03f,
                      .release = 0.03f,
                      .bandpass = 6500.0f,
                      .q = 1.2f,
                      .seed = 14});
  return out;
}

// The pitch sags by about six semitones over 0.3 s, as a slack drum head does.
Samples Tom(float f) {
  Samples out;
  Dsp::AddTone(out, {.length = 0.6,
                     .freq = f,
                     .freqEnd = f * 0.7f,
                     .glide = 0.3f,
                     .attack = 0.001f,
                     .decay = 0.2f,
                     .release = 0.1f});
  Dsp::AddNoise(out,
                {.length = 0.03, .amp = 0.25f, .decay = 0.008f, .lowpass = 3000.0f, .seed = 15});
  return out;
}

Samples Timpani(float f) {
  constexpr Partial kHead[] = {{1.0f, 1.0f, 0.7f}, {1.5f, 0.35f, 0.4f}, {1.99f, 0.2f, 0.25f}};
  Samples out = Struck(f, 2.2, kHead, 0.4f);
  Dsp::AddNoise(out, {.length = 0.08, .amp = 0.4f, .decay = 0.02f, .lowpass = 1200.0f, .seed = 16});
  return out;
}

// A broad wash rings for 2.5 s, while a narrower band near 5200 Hz colours the first second or so.
Samples Crash() {
  Samples out;
  Dsp::AddNoise(out, {.length = 2.5,
                      .amp = 0.6f,
                      .attack = 0.002f,
                      .decay = 0.7f,
                      .release = 0.5f,
                      .lowpass = 12000.0f,
                      .highpass = 3500.0f,
                      .seed = 17});
  Dsp::AddNoise(out, {.length = 1.2,
                      .amp = 0.3f,
                      .attack = 0.002f,
                      .decay = 0.25f,
                      .release = 0.3f,
                      .bandpass = 5200.0f,
                      .q = 3.0f,
                      .seed = 18});
  return out;
}

}  // namespace

Samples Instruments::Render(Instrument instrument, int midi, double seconds) {
  const float f = Dsp::MidiToHz(static_cast<float>(midi));
  // Zero and negative lengths become 20 ms, so the recipes get a positive duration.
  seconds = std::max(seconds, 0.02);
  if (IsSustained(instrument)) return RenderSustained(instrument, {f}, seconds);
  switch (instrument) {
    case Instrument::Bass:
      return Bass(f, seconds);
    case Instrument::Pluck:
      return Pluck(f, seconds, 1000u + static_cast<uint32_t>(midi));
    case Instrument::MusicBox:
      return MusicBox(f);
    case Instrument::Bell:
      return Bell(f);
    case Instrument::Kick:
      return Kick();
    case Instrument::Snare:
      return Snare();
    case Instrument::HatClosed:
      return Hat(0.02, 0.08, 13);
    case Instrument::HatOpen:
      return Hat(0.12, 0.4, 19);
    case Instrument::Shaker:
      return Shaker();
    case Instrument::Tom:
      return Tom(f);
    case Instrument::Timpani:
      return Timpani(f);
    case Instrument::Crash:
      return Crash();
    default:
      return {};
  }
}

Samples Instruments::RenderChord(Instrument instrument, const std::vector<int>& midis,
                                 double seconds) {
  std::vector<float> freqs;
  for (int m : midis) freqs.push_back(Dsp::MidiToHz(static_cast<float>(m)));
  // This path bypasses Render, so it repeats the minimum length. Other instruments are rendered
  // note by note and summed from time 0, the buffer growing to the longest; a pitch listed twice
  // counts twice.
  if (IsSustained(instrument)) return RenderSustained(instrument, freqs, std::max(seconds, 0.02));
  Samples out;
  for (int m : midis) Dsp::Mix(out, Render(instrument, m, seconds), 0.0);
  return out;
}

const Samples& Instruments::Chord(Instrument instrument, const std::vector<int>& midis,
                                  double seconds) {
  // Lengths are keyed to the millisecond, so 0.5001 and 0.4999 s share an entry rendered at
  // whichever came first. The order of `midis` counts: {60, 64} and {64, 60} are stored
  // separately.
  auto key = std::make_tuple(static_cast<int>(instrument), midis,
                             static_cast<int>(std::lround(seconds * 1000.0)));
  auto it = chords_.find(key);
  if (it != chords_.end()) return it->second;
  // The caller gets a reference into the cache, not a copy, valid only while the entry exists.
  return chords_.emplace(key, RenderChord(instrument, midis, seconds)).first->second;
}

const Samples& Instruments::Note(Instrument instrument, int midi, double seconds) {
  // Drums ignore the pitch and length they are given, so they share one rendering.
  bool unpitched = instrument == Instrument::Kick || instrument == Instrument::Snare ||
                   instrument == Instrument::HatClosed || instrument == Instrument::HatOpen ||
                   instrument == Instrument::Shaker || instrument == Instrument::Crash;
  // These recipes take no length from Render. One that starts using `seconds` must leave this
  // list, or the first length asked for would be served for all.
  bool fixedLength = unpitched || instrument == Instrument::Tom ||
                     instrument == Instrument::Timpani || instrument == Instrument::MusicBox ||
                     instrument == Instrument::Bell;
  // A kick at note 36 for 0.1 s and one at 40 for 0.5 s both get pitch 0 and length 0, hence one
  // entry. A bell keeps its pitch in the key but drops its length.
  auto key = std::make_tuple(static_cast<int>(instrument), unpitched ? 0 : midi,
                             fixedLength ? 0 : static_cast<int>(std::lround(seconds * 1000.0)));
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  return cache_.emplace(key, Render(instrument, midi, seconds)).first->second;
}

}  // namespace ts
