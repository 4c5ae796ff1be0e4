#include "content/audio/MusicTracks.h"

#include <vector>

#include "content/audio/Noise.h"
#include "content/audio/Sequencer.h"
#include "content/audio/Svf.h"

namespace ts {

namespace {

struct Note {
  double beat;
  int midi;
  double beats;
};

struct Triad {
  int root;  // MIDI note of the root, around octave 3
  bool minor;
  int Third() const { return root + (minor ? 3 : 4); }
  int Fifth() const { return root + 7; }
};

void Melody(Sequencer& seq, Instruments& ins, Instrument instrument, const std::vector<Note>& notes,
            float gain, float pan, float send) {
  for (const Note& n : notes)
    seq.Add(ins.Note(instrument, n.midi, n.beats * seq.BeatSeconds()), n.beat, gain, pan, send);
}

// Night wind: noise through a slowly wandering band-pass, as long as the loop plus a cross-fade.
Samples Wind(double seconds, uint32_t seed) {
  const size_t n = Dsp::Frames(seconds);
  Samples out(n, 0.0f);
  Noise noise(seed);
  Oscillator lfo(Wave::Sine), lfo2(Wave::Sine, 0.3f);
  Svf band(500.0f, 1.5f);
  for (size_t i = 0; i < n; ++i) {
    if (i % 32 == 0)
      band.Set(380.0f + 260.0f * lfo.Next(0.13f * 32) + 90.0f * lfo2.Next(0.31f * 32), 1.8f);
    out[i] = band.Bandpass(noise.Next()) * (0.75f + 0.25f * lfo2.Next(0.0f));
  }
  return out;
}

}  // namespace

// D minor at 100 BPM: organ and strings over a tolling bell, a music-box tune, a heartbeat drum.
AudioClip MusicTracks::Maze(const std::string& name, Instruments& ins) {
  Sequencer seq(100.0f, 4, 8);
  const double beat = seq.BeatSeconds();
  // i – VI – iv – V, two bars each, voiced close so the pad moves little.
  const std::vector<std::vector<int>> chords = {
      {50, 57, 65}, {50, 58, 65}, {50, 58, 67}, {49, 57, 64}};
  const int roots[] = {38, 34, 43, 33};
  for (int c = 0; c < 4; ++c) {
    const double at = c * 8.0;
    seq.Add(ins.Note(Instrument::Organ, chords[c][0] - 12, 8 * beat), at, 0.1f, 0.1f, 0.3f);
    for (int bar = 0; bar < 2; ++bar) {
      const double b = at + bar * 4.0;
      // The strings swell again on every bar of the chord.
      seq.Add(ins.Chord(Instrument::Pad, chords[c], 4 * beat), b, 0.19f, -0.2f, 0.35f);
      seq.Add(ins.Note(Instrument::Bass, roots[c], 1.4 * beat), b, 0.42f, 0.0f, 0.05f);
      seq.Add(ins.Note(Instrument::Bass, roots[c], 0.45 * beat), b + 1.5, 0.3f, 0.0f, 0.05f);
      seq.Add(ins.Note(Instrument::Bass, roots[c] + 7, 0.9 * beat), b + 3.0, 0.3f, 0.0f, 0.05f);
      // A heartbeat: lub-dub on the first beat, softer on the third.
      seq.Add(ins.Note(Instrument::Kick, 0, 0), b, 0.38f, 0.0f, 0.05f);
      seq.Add(ins.Note(Instrument::Kick, 0, 0), b + 0.5, 0.22f, 0.0f, 0.05f);
      seq.Add(ins.Note(Instrument::Kick, 0, 0), b + 2.0, 0.24f, 0.0f, 0.05f);
      seq.Add(ins.Note(Instrument::Kick, 0, 0), b + 2.5, 0.14f, 0.0f, 0.05f);
      for (double s : {1.0, 3.0, 3.5})
        seq.Add(ins.Note(Instrument::Shaker, 0, 0), b + s, 0.08f, 0.5f, 0.2f);
    }
  }
  // The graveyard bell tolls on the tonic and again on the subdominant.
  seq.Add(ins.Note(Instrument::Bell, 50, 4.0), 0.0, 0.26f, 0.35f, 0.5f);
  seq.Add(ins.Note(Instrument::Bell, 43, 4.0), 16.0, 0.22f, 0.35f, 0.5f);
  Melody(seq, ins, Instrument::MusicBox,
         {{0, 69, 1.5},    {1.5, 65, 0.5}, {2, 64, 1},    {3, 62, 1},      {4, 65, 1},
          {5, 69, 1},      {6, 74, 2},     {8, 74, 1.5},  {9.5, 72, 0.5},  {10, 70, 1},
          {11, 69, 1},     {12, 65, 1},    {13, 62, 1},   {14, 65, 2},     {16, 67, 1.5},
          {17.5, 70, 0.5}, {18, 74, 1},    {19, 70, 1},   {20, 69, 1},     {21, 67, 1},
          {22, 65, 1},     {23, 64, 1},    {24, 64, 1.5}, {25.5, 73, 0.5}, {26, 69, 2},
          {28, 67, 1},     {29, 65, 1},    {30, 64, 1},   {31, 61, 1}},
         0.2f, 0.25f, 0.55f);
  const double loop = seq.LengthSeconds();
  seq.AddBed(Wind(loop + 1.0, 4242), 1.0, 0.05f, -0.4f, 0.1f);
  return seq.Finish(name, 0.6f, 0.85f, 0.5f, 0.9f);
}

// D phrygian at 140 BPM: driving bass, four-to-the-floor drums, brass stabs and a dark choir.
AudioClip MusicTracks::Boss(const std::string& name, Instruments& ins) {
  Sequencer seq(140.0f, 4, 8);
  const double beat = seq.BeatSeconds();
  const Triad bars[] = {{50, true},  {50, true},  {51, false}, {50, true},
                        {46, false}, {48, false}, {51, false}, {45, false}};
  for (int bar = 0; bar < 8; ++bar) {
    const Triad& t = bars[bar];
    const double b = bar * 4.0;
    // The choir sings bare fifths, darker than full chords; the brass gives the harmony.
    const std::vector<int> fifth = {t.root, t.Fifth()};
    const std::vector<int> high = {t.root + 12, t.Third() + 12, t.Fifth() + 12};
    seq.Add(ins.Chord(Instrument::Choir, fifth, 4 * beat), b, 0.12f, -0.3f, 0.4f);
    seq.Add(ins.Chord(Instrument::Brass, high, 0.45 * beat), b, 0.15f, 0.2f, 0.25f);
    seq.Add(ins.Chord(Instrument::Brass, high, 0.3 * beat), b + 2.5, 0.1f, 0.2f, 0.25f);
    // Eighth-note bass, jumping the octave at the end of each bar.
    for (int e = 0; e < 8; ++e) {
      int m = t.root - 12 + (e == 6 ? 12 : 0);
      seq.Add(ins.Note(Instrument::Bass, m, 0.42 * beat), b + e * 0.5, e % 2 ? 0.28f : 0.36f, 0.0f,
              0.03f);
    }
    // A string ostinato over the chord.
    const int ost[] = {t.root + 12, t.Fifth(), t.Third() + 12, t.Fifth()};
    for (int e = 0; e < 8; ++e)
      seq.Add(ins.Note(Instrument::Pluck, ost[e % 4], 0.4 * beat), b + e * 0.5, 0.16f,
              e % 2 ? 0.45f : -0.45f, 0.2f);
    for (double k : {0.0, 0.75, 2.0, 2.5})
      seq.Add(ins.Note(Instrument::Kick, 0, 0), b + k, 0.45f, 0.0f, 0.03f);
    for (double s : {1.0, 3.0})
      seq.Add(ins.Note(Instrument::Snare, 0, 0), b + s, 0.3f, 0.05f, 0.25f);
    for (int e = 0; e < 8; ++e)
      seq.Add(ins.Note(e == 7 ? Instrument::HatOpen : Instrument::HatClosed, 0, 0), b + e * 0.5,
              e % 2 ? 0.1f : 0.07f, 0.35f, 0.1f);
  }
  // Timpani on the tonic at the top of each half, a tom fill into the loop's restart.
  seq.Add(ins.Note(Instrument::Timpani, 38, 0), 0.0, 0.5f, -0.1f, 0.3f);
  seq.Add(ins.Note(Instrument::Timpani, 38, 0), 16.0, 0.45f, -0.1f, 0.3f);
  const int fill[] = {50, 48, 45, 43, 41, 40, 38, 36};
  for (int i = 0; i < 8; ++i)
    seq.Add(ins.Note(Instrument::Tom, fill[i], 0), 30.0 + i * 0.25, 0.3f, -0.5f + i * 0.14f, 0.2f);
  seq.Add(ins.Note(Instrument::Crash, 0, 0), 0.0, 0.18f, 0.3f, 0.3f);
  seq.Add(ins.Note(Instrument::Crash, 0, 0), 16.0, 0.14f, -0.3f, 0.3f);
  return seq.Finish(name, 0.6f, 0.6f, 0.4f, 0.6f);
}

namespace {

struct LightTheme {
  float bpm;
  Triad chords[8];
  std::vector<Note> melody;
  Instrument lead;
};

AudioClip RenderLight(const std::string& name, Instruments& ins, const LightTheme& theme) {
  Sequencer seq(theme.bpm, 4, 8);
  const double beat = seq.BeatSeconds();
  for (int bar = 0; bar < 8; ++bar) {
    const Triad& t = theme.chords[bar];
    const double b = bar * 4.0;
    seq.Add(ins.Chord(Instrument::Pad, {t.root + 12, t.Third() + 12, t.Fifth() + 12}, 4 * beat), b,
            0.08f, -0.25f, 0.3f);
    seq.Add(ins.Note(Instrument::Bass, t.root - 12, 1.8 * beat), b, 0.36f, 0.0f, 0.05f);
    seq.Add(ins.Note(Instrument::Bass, t.Fifth() - 12, 0.9 * beat), b + 2.0, 0.28f, 0.0f, 0.05f);
    seq.Add(ins.Note(Instrument::Bass, t.root - 12, 0.9 * beat), b + 3.0, 0.28f, 0.0f, 0.05f);
    // Eighth-note arpeggio, up and back down the chord.
    const int arp[] = {t.root + 12,    t.Third() + 12, t.Fifth() + 12, t.root + 24,
                       t.Fifth() + 12, t.Third() + 12, t.root + 12,    t.Third() + 12};
    for (int e = 0; e < 8; ++e)
      seq.Add(ins.Note(Instrument::Pluck, arp[e], 0.45 * beat), b + e * 0.5, 0.14f,
              e % 2 ? 0.35f : -0.35f, 0.25f);
    seq.Add(ins.Note(Instrument::Kick, 0, 0), b, 0.3f, 0.0f, 0.02f);
    seq.Add(ins.Note(Instrument::Kick, 0, 0), b + 2.0, 0.26f, 0.0f, 0.02f);
    seq.Add(ins.Note(Instrument::Snare, 0, 0), b + 1.0, 0.12f, 0.0f, 0.3f);
    seq.Add(ins.Note(Instrument::Snare, 0, 0), b + 3.0, 0.12f, 0.0f, 0.3f);
    for (int e = 0; e < 8; ++e)
      seq.Add(ins.Note(Instrument::Shaker, 0, 0), b + e * 0.5, e % 2 ? 0.09f : 0.05f, 0.4f, 0.1f);
  }
  Melody(seq, ins, theme.lead, theme.melody, 0.22f, 0.1f, 0.35f);
  return seq.Finish(name, 0.55f, 0.5f, 0.5f, 0.45f);
}

}  // namespace

// C major at 108 BPM: a bright music-box tune over plucked arpeggios, for the main menu and the
// tutorial.
AudioClip MusicTracks::Light(const std::string& name, Instruments& ins) {
  LightTheme theme{
      108.0f,
      {{48, false},
       {45, true},
       {53, false},
       {55, false},
       {48, false},
       {45, true},
       {53, false},
       {55, false}},
      {{0, 76, 1},    {1, 79, 1},      {2, 76, 0.5}, {2.5, 74, 0.5}, {3, 72, 1},  {4, 69, 1},
       {5, 72, 1},    {6, 76, 2},      {8, 77, 1},   {9, 76, 1},     {10, 74, 1}, {11, 72, 1},
       {12, 74, 1.5}, {13.5, 71, 0.5}, {14, 67, 2},  {16, 76, 1},    {17, 79, 1}, {18, 84, 1},
       {19, 83, 1},   {20, 81, 1},     {21, 79, 1},  {22, 76, 2},    {24, 77, 1}, {25, 81, 1},
       {26, 79, 1},   {27, 77, 1},     {28, 76, 1},  {29, 74, 1},    {30, 71, 1}, {31, 67, 1}},
      Instrument::MusicBox};
  return RenderLight(name, ins, theme);
}

}  // namespace ts
