#include "content/audio/Jingles.h"

#include <algorithm>
#include <vector>

#include "content/audio/Dsp.h"

namespace ts {

// C major: a quick rising arpeggio into a held chord, with timpani and a cymbal.
AudioClip Jingles::LevelWon(const std::string& name, Instruments& ins) {
  Samples s;
  const int run[] = {67, 72, 76, 79};
  for (int i = 0; i < 4; ++i) {
    Dsp::Mix(s, ins.Note(Instrument::Brass, run[i], 0.11), 0.12 * i, 0.5f);
    Dsp::Mix(s, ins.Note(Instrument::MusicBox, run[i] + 12, 0.11), 0.12 * i, 0.35f);
  }
  Dsp::Mix(s, ins.Chord(Instrument::Brass, {60, 64, 67, 72, 76}, 1.1), 0.5, 0.32f);
  Dsp::Mix(s, ins.Note(Instrument::Bell, 84, 1.6), 0.5, 0.25f);
  Dsp::Mix(s, ins.Note(Instrument::Timpani, 36, 0), 0.5, 0.6f);
  Dsp::Mix(s, ins.Note(Instrument::Crash, 0, 0), 0.5, 0.3f);
  Dsp::Echo(s, 0.16, 0.25f, 0.25f, 0.5f);
  return Dsp::ToClip(name, std::move(s), 0.75f);
}

// Four falling brass notes, the last one long and wobbling, over a low drum.
AudioClip Jingles::GameOver(const std::string& name, Instruments& ins) {
  Samples s;
  const struct {
    double at, length;
    float freq;
  } notes[] = {{0.0, 0.42, 392.0f}, {0.5, 0.42, 370.0f}, {1.0, 0.42, 349.2f}, {1.5, 1.1, 329.6f}};
  for (const auto& n : notes) {
    const bool last = n.length > 1.0;
    for (float detune : {1.0f, 1.006f, 0.5f})
      Dsp::AddTone(s, {.start = n.at,
                       .length = n.length,
                       .freq = n.freq * detune,
                       .freqEnd = last ? n.freq * detune * 0.94f : 0.0f,
                       .amp = detune < 1 ? 0.3f : 0.4f,
                       .attack = 0.03f,
                       .release = last ? 0.5f : 0.12f,
                       .wave = Wave::Saw,
                       .vibratoHz = last ? 5.0f : 0.0f,
                       .vibratoSemitones = last ? 0.35f : 0.0f,
                       .lowpass = 1300.0f});
  }
  Dsp::Mix(s, ins.Note(Instrument::Timpani, 33, 0), 1.5, 0.6f);
  Dsp::Echo(s, 0.2, 0.25f, 0.3f, 0.6f);
  return Dsp::ToClip(name, std::move(s), 0.7f);
}

// A minor brass stab over timpani and cymbal. Each step lifts the root (D3 up to D4) and adds
// weight: a low octave from step 3, a pickup hit from step 4, a choir from step 6, a second
// pickup at the top.
AudioClip Jingles::KillingSpree(const std::string& name, int step, Instruments& ins) {
  step = std::clamp(step, 1, kKillingSpreeSteps);
  const int lift[kKillingSpreeSteps] = {0, 2, 3, 5, 7, 8, 12};
  const int root = 50 + lift[step - 1];
  Samples s;
  double hit = 0.0;
  if (step >= 4) {
    const double pickup = step == kKillingSpreeSteps ? 0.11 : 0.0;
    if (step == kKillingSpreeSteps)
      Dsp::Mix(s, ins.Note(Instrument::Brass, root, 0.08), 0.0, 0.35f);
    Dsp::Mix(s, ins.Chord(Instrument::Brass, {root, root + 7}, 0.1), pickup, 0.4f);
    Dsp::Mix(s, ins.Note(Instrument::Snare, 0, 0), pickup, 0.5f);
    hit = pickup + 0.17;
  }
  std::vector<int> chord = {root, root + 3, root + 7, root + 12};
  if (step >= 3) chord.push_back(root - 12);
  if (step >= 5) chord.push_back(root + 15);
  Dsp::Mix(s, ins.Chord(Instrument::Brass, chord, 0.6), hit, 0.3f);
  if (step >= 6)
    Dsp::Mix(s, ins.Chord(Instrument::Choir, {root, root + 3, root + 7}, 1.0), hit, 0.25f);
  Dsp::Mix(s, ins.Note(Instrument::Timpani, root - 24, 0), hit, 0.7f);
  Dsp::Mix(s, ins.Note(Instrument::Crash, 0, 0), hit, 0.2f + 0.05f * static_cast<float>(step));
  Dsp::Mix(s, ins.Note(Instrument::Kick, 0, 0), hit, 0.6f);
  Dsp::Echo(s, 0.21, 0.3f, 0.3f, 0.5f);
  Dsp::Saturate(s, 0.5f + 0.15f * static_cast<float>(step));
  return Dsp::ToClip(name, std::move(s), 0.85f);
}

}  // namespace ts
